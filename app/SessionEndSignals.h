#pragma once

#include <functional>

// How a desktop session ends a program on Linux besides closing its window: systemd, `kill` or a
// session manager send SIGTERM at log-out, and a closed terminal sends SIGHUP. Either is taken as a
// system close request: while this lives, each one calls onSignal on the message thread, as every
// other callback is called. The handler itself only writes a byte to a pipe that the message loop
// watches (nothing else is safe in a signal handler). It stays installed after this goes, so that a
// signal during the rest of the shutdown cannot end the process before its last line and its status.
// SIGINT (Ctrl+C) is the framework's own. Elsewhere than on Linux and the BSDs this does nothing.
class SessionEndSignals final
{
public:
    explicit SessionEndSignals (std::function<void()> onSignal);
    ~SessionEndSignals();

    SessionEndSignals (const SessionEndSignals&) = delete;
    SessionEndSignals& operator= (const SessionEndSignals&) = delete;

private:
    std::function<void()> onSignal;
    int watchedDescriptor = -1;
};
