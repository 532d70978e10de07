#pragma once

#include <memory>

namespace velkor::atspi
{

// Shows the framework's accessibility tree of the program's windows on the accessibility bus
// (AT-SPI 2), where a screen reader reads and uses it: every window, and every component that the
// framework's handlers show a screen reader, with its role, name, states and actions, and the
// events of focus, window activation, selection and children that a reader follows.
//
// It looks for the bus and registers on a thread of its own, so the start never waits for it; once
// registered, it answers on the message thread. Where no bus is found, that thread ends and the
// bridge does nothing more; a bus it was on and had to give up (it stalled, or its daemon ended) it
// joins again, the same way. Made and deleted on the message thread; deleting it never waits for
// the bus, nor for a registering thread.
class AccessibilityBridge
{
public:
    AccessibilityBridge();
    ~AccessibilityBridge();

    AccessibilityBridge (const AccessibilityBridge&) = delete;
    AccessibilityBridge& operator= (const AccessibilityBridge&) = delete;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace velkor::atspi
