#pragma once

#include <string>

// A watch over the framework's connection to the X server, made by Xlib by its own rules (every
// display name it takes, its fall-back to TCP, its authority file). Xlib waits for ever on a server
// that takes the connection and never answers (a hung or stopped server, a dead forwarded display),
// and a close signal cannot reach a message loop that has not started. So while a watch lives:
// - if the connection has not been made within the bound, or a close signal comes, the wait is
//   ended: the sockets opened since the watch began are shut down (nothing but the connection opens
//   one while the start waits on it), Xlib's read fails, and the framework finds no display;
// - what is written on standard error meanwhile (Xlib's reason when the server refuses the
//   connection) is held, and written out once the watch ends, so that the caller can tell a refusal
//   from no server at all.
// The clock is alarm()'s, shared with the close signals' bound (CloseSignalDeadline). POSIX only.
class DisplayConnectionWatch final
{
public:
    explicit DisplayConnectionWatch (unsigned boundInSeconds);
    ~DisplayConnectionWatch();

    DisplayConnectionWatch (const DisplayConnectionWatch&) = delete;
    DisplayConnectionWatch& operator= (const DisplayConnectionWatch&) = delete;

    // Ends the watch: the alarm is given back, and what was held of standard error is written out
    // (each line whole). Once; the destructor does it otherwise.
    void end();

    bool boundPassed() const noexcept;
    bool closeRequested() const noexcept;

    // What was written on standard error while the watch lived; complete once it has ended.
    const std::string& errorsMeanwhile() const noexcept { return errors; }

private:
    int savedStandardError = -1, heldErrors = -1;
    std::string errors;
    bool ended = false;
};

// Called by the signal handlers (CloseSignalDeadline), async-signal-safe: the watched connection's
// wait ends now, because the bound has passed or because a close signal came. Nothing without a
// watch.
void endTheWatchedConnectionsWait (bool byCloseSignal) noexcept;
