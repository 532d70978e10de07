#pragma once

#include <csignal>

namespace velkor::test
{

// The signals with which a session or a person asks Velkor to close, and who sends each.
struct CloseSignal
{
    const char* name;
    int number;
};

inline constexpr CloseSignal closeSignals[] {
    { "SIGTERM: log-out, kill, systemd stopping the session", SIGTERM },
    { "SIGINT: Ctrl+C", SIGINT },
    { "SIGHUP: its terminal closed", SIGHUP },
};

} // namespace velkor::test
