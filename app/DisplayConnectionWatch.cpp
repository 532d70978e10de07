#include "DisplayConnectionWatch.h"

#include "CloseSignalDeadline.h"

#include <array>
#include <atomic>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace
{
enum Outcome : int
{
    watching,
    ended,
    boundPassed,
};

// The watch and CloseSignalDeadline's thread each try to take the outcome; the first decides.
std::atomic<int> outcome { ended };

// Set before the bound is, and read by the thread only once it has taken the outcome.
std::string lineWhenNotAnswered;
int realStandardError = -1, heldErrors = -1;

void writeAll (int descriptor, const std::string& bytes)
{
    for (size_t written = 0; written < bytes.size();)
    {
        const auto result = ::write (descriptor, bytes.data() + written, bytes.size() - written);

        if (result <= 0)
            return;

        written += static_cast<size_t> (result);
    }
}

// Standard error back where it was, and what it was given meanwhile, each message ending in one
// line end (a server's reason may end in blank lines or padding).
std::string giveStandardErrorBack()
{
    std::string held;

    if (heldErrors < 0)
        return held;

    ::dup2 (realStandardError, STDERR_FILENO);
    ::close (realStandardError);

    for (std::array<char, 512> bytes; true;)
    {
        const auto read = ::read (heldErrors, bytes.data(), bytes.size());

        if (read <= 0)
            break;

        held.append (bytes.data(), static_cast<size_t> (read));
    }

    ::close (std::exchange (heldErrors, -1));

    while (! held.empty() && (held.back() == '\n' || held.back() == '\0'))
        held.pop_back();

    if (! held.empty())
        held += '\n';

    writeAll (STDERR_FILENO, held);
    return held;
}

// On CloseSignalDeadline's thread, while the start still waits.
int whenTheBoundPasses()
{
    if (int current = watching; ! outcome.compare_exchange_strong (current, boundPassed))
        return -1;

    giveStandardErrorBack();
    writeAll (STDERR_FILENO, lineWhenNotAnswered + "\n");
    return 1;
}
} // namespace

DisplayConnectionWatch::DisplayConnectionWatch (unsigned boundInSeconds, std::string line)
{
    lineWhenNotAnswered = std::move (line);

    // Held in a pipe that does not block: should far more than a reason come, the rest is dropped
    // rather than the start stopped.
    if (int held[2]; ::pipe2 (held, O_CLOEXEC | O_NONBLOCK) == 0)
    {
        realStandardError = ::fcntl (STDERR_FILENO, F_DUPFD_CLOEXEC, 0);

        if (realStandardError >= 0 && ::dup2 (held[1], STDERR_FILENO) >= 0)
            heldErrors = held[0];
        else
            ::close (held[0]);

        ::close (held[1]);
    }

    outcome.store (watching);
    closeSignalDeadlineBoundsTheStart (boundInSeconds, whenTheBoundPasses);
}

DisplayConnectionWatch::~DisplayConnectionWatch()
{
    end();
}

void DisplayConnectionWatch::end()
{
    if (std::exchange (ended, true))
        return;

    // Too late: the other thread is ending the process.
    if (int current = watching; ! outcome.compare_exchange_strong (current, ::ended))
        for (;;)
            ::pause();

    closeSignalDeadlineNoLongerBoundsTheStart();
    errors = giveStandardErrorBack();
}
