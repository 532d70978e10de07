#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace velkor::atspi
{

// Where the accessibility bus is, looked for where assistive technologies look for it, in this
// order: the AT_SPI_BUS_ADDRESS environment variable, the AT_SPI_BUS property of the X display's
// root window (published by a desktop's bus launcher), and the session bus's accessibility-bus
// service (org.a11y.Bus.GetAddress, which starts the launcher where none runs yet). Nothing when none
// of them answers: no variable, no property, no session bus or no such service on it.
struct BusAddressSources
{
    std::function<std::optional<std::string>()> environment, rootWindow, sessionBus;
};

std::optional<std::string> findBusAddress (const BusAddressSources& sources);

// The sources as the program has them; the root window's property is read where the display is
// (AccessibilityBridge.cpp, over the framework's connection).
std::optional<std::string> addressFromEnvironment();

// Asks the session bus, waiting at most the given time for the answer. Only a session bus that is
// there is asked: one named by DBUS_SESSION_BUS_ADDRESS, else the socket $XDG_RUNTIME_DIR/bus. None is
// ever started for it (libdbus would otherwise launch one on the X display).
std::optional<std::string> addressFromSessionBus (std::chrono::milliseconds timeout);

} // namespace velkor::atspi
