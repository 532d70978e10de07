#pragma once

#include <optional>
#include <string>

namespace velkor::atspi
{

// The root window's AT_SPI_BUS property, which a desktop's bus launcher publishes. Read on the
// message thread over the framework's own connection, once the window is shown, so that connection is
// open, and never over a connection of the registering thread's own: a display that stopped
// answering would hold that thread, and the program's end, forever. Nothing without a display or
// the property.
std::optional<std::string> addressFromRootWindow();

} // namespace velkor::atspi
