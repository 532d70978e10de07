#include "DisplayConnectionWatch.h"

#include "CloseSignalDeadline.h"

#include <array>
#include <atomic>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace
{
enum Outcome : int
{
    watching,
    boundPassed,
    closeRequested,
    notWatched,
};

// Read and written by handlers that may run on any thread.
static_assert (std::atomic<int>::is_always_lock_free, "a signal handler may only use lock-free atomics");
std::atomic<int> outcome { notWatched };
std::atomic<int> firstNewDescriptor { -1 };

// Descriptors are numbered from the lowest free one: the connection's socket is at or above the
// lowest that was free when the watch began. The search ends well above any the start opens.
constexpr int descriptorsSearched = 256;

int lowestFreeDescriptor()
{
    const auto probe = ::fcntl (STDIN_FILENO, F_DUPFD_CLOEXEC, 0);

    if (probe < 0)
        return -1;

    ::close (probe);
    return probe;
}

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
} // namespace

void endTheWatchedConnectionsWait (bool byCloseSignal) noexcept
{
    if (int current = watching;
        ! outcome.compare_exchange_strong (current, byCloseSignal ? closeRequested : boundPassed))
        return;

    const auto first = firstNewDescriptor.load();

    for (int descriptor = first; first >= 0 && descriptor < first + descriptorsSearched; ++descriptor)
        if (struct stat status; ::fstat (descriptor, &status) == 0 && S_ISSOCK (status.st_mode))
            ::shutdown (descriptor, SHUT_RDWR);
}

DisplayConnectionWatch::DisplayConnectionWatch (unsigned boundInSeconds)
{
    // Standard error is held in a pipe that does not block: should far more than a reason come,
    // the rest is dropped rather than the start stopped.
    if (int held[2]; ::pipe2 (held, O_CLOEXEC | O_NONBLOCK) == 0)
    {
        savedStandardError = ::fcntl (STDERR_FILENO, F_DUPFD_CLOEXEC, 0);

        if (savedStandardError >= 0 && ::dup2 (held[1], STDERR_FILENO) >= 0)
            heldErrors = held[0];
        else
            ::close (held[0]);

        ::close (held[1]);
    }

    firstNewDescriptor.store (lowestFreeDescriptor());
    outcome.store (watching);
    closeSignalDeadlineWatchesTheStart (boundInSeconds);

    // A close signal that came before the watch began ends the wait before it starts.
    if (closeSignalCame())
        endTheWatchedConnectionsWait (true);
}

DisplayConnectionWatch::~DisplayConnectionWatch()
{
    end();
}

void DisplayConnectionWatch::end()
{
    if (std::exchange (ended, true))
        return;

    // The wait, if it was ended, keeps saying why.
    int stillWatching = watching;
    outcome.compare_exchange_strong (stillWatching, notWatched);

    closeSignalDeadlineNoLongerWatchesTheStart();

    if (heldErrors < 0)
        return;

    ::dup2 (savedStandardError, STDERR_FILENO);
    ::close (savedStandardError);

    for (std::array<char, 512> bytes; true;)
    {
        const auto read = ::read (heldErrors, bytes.data(), bytes.size());

        if (read <= 0)
            break;

        errors.append (bytes.data(), static_cast<size_t> (read));
    }

    ::close (heldErrors);

    // A server's reason may end in blank lines or padding: each message ends in one line end.
    while (! errors.empty() && (errors.back() == '\n' || errors.back() == '\0'))
        errors.pop_back();

    if (! errors.empty())
        errors += '\n';

    writeAll (STDERR_FILENO, errors);
}

bool DisplayConnectionWatch::boundPassed() const noexcept
{
    return outcome.load() == ::boundPassed;
}

bool DisplayConnectionWatch::closeRequested() const noexcept
{
    return outcome.load() == ::closeRequested;
}
