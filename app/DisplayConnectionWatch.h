#pragma once

#include <string>

// A bound on the framework's connection to the X server, which Xlib makes by its own rules (every
// display name it takes, its fall-back to TCP, its authority file) and waits on for ever when the
// server takes the connection and never answers (a hung or stopped server, a dead forwarded
// display). While a watch lives:
// - if it has not ended within the bound, the process ends from another thread
//   (CloseSignalDeadline's): the given line on standard error, the shutdown line, status 1. Xlib's
//   wait is left as it is: nothing is taken from under it;
// - what is written on standard error is held, and written out when the watch ends (each message
//   ending in one line end), so that the caller can tell a refusal, whose reason Xlib prints, from
//   no server at all.
// One at a time. POSIX only.
class DisplayConnectionWatch final
{
public:
    DisplayConnectionWatch (unsigned boundInSeconds, std::string lineWhenNotAnswered);
    ~DisplayConnectionWatch();

    DisplayConnectionWatch (const DisplayConnectionWatch&) = delete;
    DisplayConnectionWatch& operator= (const DisplayConnectionWatch&) = delete;

    // Ends the watch, within the bound: what was held of standard error is written out. Once; the
    // destructor does it otherwise.
    void end();

    // What was written on standard error while the watch lived; complete once it has ended.
    const std::string& errorsMeanwhile() const noexcept { return errors; }

private:
    std::string errors;
    bool ended = false;
};
