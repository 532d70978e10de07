#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// How Windows ends a program at log-off or shut-down: WM_QUERYENDSESSION to each of its top-level
// windows (the framework answers it as a system close request), then WM_ENDSESSION, and the
// process may be terminated as soon as that returns, before its message loop has come round to the
// quit that the first one asked for. While this lives, a WM_ENDSESSION that says the session ends
// calls beforeTheProcessEnds first, on the message thread: the window's procedure is chained by
// Windows' own subclassing (comctl32), so any number of them can watch one window. Where the window
// has no handle, or the subclass cannot be set, nothing is called; elsewhere than on Windows too.
class WindowsSessionEnd final
{
public:
    WindowsSessionEnd (juce::Component& window, std::function<void()> beforeTheProcessEnds);
    ~WindowsSessionEnd();

    WindowsSessionEnd (const WindowsSessionEnd&) = delete;
    WindowsSessionEnd& operator= (const WindowsSessionEnd&) = delete;

private:
    std::function<void()> beforeTheProcessEnds;
    void* watchedWindow = nullptr;
    bool watching = false; // the subclass was set
};
