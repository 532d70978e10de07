#pragma once

#include <functional>

// How a desktop session ends a program on Linux besides closing its window: systemd, `kill` or a
// session manager send SIGTERM at log-out, a closed terminal sends SIGHUP, Ctrl+C SIGINT. Each is
// taken as a system close request: while this lives, each one calls onSignal on the message thread,
// as every other callback is called. The handler itself only writes a byte to a pipe that the
// message loop watches (nothing else is safe in a signal handler), and sets the bound within which
// the process must be gone (CloseSignalDeadline), its shutdown line written with writeShutdownLine
// if the shutdown has not. It stays installed after this goes: a signal during the rest of the
// shutdown is bound so too.
//
// A signal the process was started ignoring stays ignored, as the one who started it asked: SIGHUP
// under nohup, SIGINT for a background job. SIGINT is taken from the framework, whose own handler
// leaves an ignored one as it is too. Elsewhere than on Linux and the BSDs this does nothing.
class SessionEndSignals final
{
public:
    SessionEndSignals (std::function<void()> onSignal, void (*writeShutdownLine)());
    ~SessionEndSignals();

    SessionEndSignals (const SessionEndSignals&) = delete;
    SessionEndSignals& operator= (const SessionEndSignals&) = delete;

    // True for the first caller only, from any thread: the one to write the shutdown line.
    static bool takeTheShutdownLine() noexcept;

    // The shutdown has begun, to end with this status: a close signal's bound ends the process with it.
    static void shutdownBegins (int status) noexcept;

private:
    std::function<void()> onSignal;
    int watchedDescriptor = -1;
};
