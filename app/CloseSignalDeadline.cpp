#include "CloseSignalDeadline.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <pthread.h>
#include <semaphore.h>
#include <thread>
#include <unistd.h>

namespace
{
constexpr long long nanosecondsPerSecond = 1'000'000'000;
constexpr long long goneWithinNanoseconds = 2 * nanosecondsPerSecond;
constexpr unsigned signalsDefaultAfterSeconds = 3;
constexpr long long oneRequestWithinNanoseconds = nanosecondsPerSecond;
constexpr const char* endingThreadName = "end in time"; // as ps and the tests show it

// Read and written by handlers that may run on any thread, even at once on two.
static_assert (std::atomic<int>::is_always_lock_free && std::atomic<long long>::is_always_lock_free
                   && std::atomic<bool>::is_always_lock_free,
               "a signal handler may only use lock-free atomics");
std::atomic<int> firstSignal { 0 };
std::atomic<long long> firstSignalTime { 0 }; // CLOCK_MONOTONIC, in nanoseconds; 0 until known
std::atomic<bool> endNowAsked { false };
std::atomic<bool> shutdownLineTaken { false };
std::atomic<int> shutdownStatus { 0 };

// Set by the start, read by the thread.
std::atomic<long long> startBound { 0 }; // CLOCK_MONOTONIC, in nanoseconds; 0 when none
std::atomic<int (*)()> whenTheStartsBoundPasses { nullptr };

// Posted whenever the thread should look again.
sem_t lookAgain;

long long monotonicNow() noexcept
{
    timespec now {};
    ::clock_gettime (CLOCK_MONOTONIC, &now);
    return static_cast<long long> (now.tv_sec) * nanosecondsPerSecond + now.tv_nsec;
}

// The signal's default action, taken now: it ends the process as if no handler had been there.
extern "C" void endAsTheSignalWould (int)
{
    const auto signalNumber = firstSignal.load();

    struct sigaction byDefault = {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset (&byDefault.sa_mask);
    ::sigaction (signalNumber, &byDefault, nullptr);

    sigset_t signal;
    sigemptyset (&signal);
    sigaddset (&signal, signalNumber);
    ::raise (signalNumber);
    ::pthread_sigmask (SIG_UNBLOCK, &signal, nullptr);

    ::_exit (128 + signalNumber); // the same status, should the default action not end it
}

// Sleeps until posted, or until the monotonic clock reads the deadline (none: 0).
void sleepUntil (long long deadline)
{
    if (deadline == 0)
    {
        while (::sem_wait (&lookAgain) != 0 && errno == EINTR)
        {
        }
        return;
    }

    const timespec until { static_cast<time_t> (deadline / nanosecondsPerSecond),
                           static_cast<long> (deadline % nanosecondsPerSecond) };

    while (::sem_clockwait (&lookAgain, CLOCK_MONOTONIC, &until) != 0 && errno == EINTR)
    {
    }
}

long long earliest (long long a, long long b)
{
    return a == 0 ? b : b == 0 ? a : std::min (a, b);
}

[[noreturn]] void endTheRun (void (*writeShutdownLine)())
{
    if (takeTheShutdownLine())
        writeShutdownLine();

    ::_exit (shutdownStatus.load());
}

void endEachRunInTime (void (*writeShutdownLine)())
{
    ::pthread_setname_np (::pthread_self(), endingThreadName);

    for (;;)
    {
        const auto first = firstSignal.load() != 0 ? firstSignalTime.load() : 0;
        const auto closeBound = first != 0 ? first + goneWithinNanoseconds : 0;
        sleepUntil (earliest (closeBound, startBound.load()));

        const auto now = monotonicNow();

        if (endNowAsked.load() || (closeBound != 0 && now >= closeBound))
            endTheRun (writeShutdownLine);

        if (const auto bound = startBound.load(); bound != 0 && now >= bound)
            if (auto* whenPassed = whenTheStartsBoundPasses.exchange (nullptr))
                if (const auto status = whenPassed(); status >= 0)
                {
                    shutdownStatus.store (status);
                    endTheRun (writeShutdownLine);
                }
    }
}
} // namespace

void installCloseSignalDeadline (void (*writeShutdownLine)())
{
    ::sem_init (&lookAgain, 0, 0);

    struct sigaction action = {};
    action.sa_handler = endAsTheSignalWould;
    sigemptyset (&action.sa_mask);
    ::sigaction (SIGALRM, &action, nullptr);

    // The thread takes no signal: every handler runs elsewhere, and its waits are not cut short.
    sigset_t all, before;
    sigfillset (&all);
    ::pthread_sigmask (SIG_SETMASK, &all, &before);
    std::thread (endEachRunInTime, writeShutdownLine).detach();
    ::pthread_sigmask (SIG_SETMASK, &before, nullptr);
}

void closeSignalArrived (int signalNumber) noexcept
{
    if (int none = 0; firstSignal.compare_exchange_strong (none, signalNumber))
    {
        firstSignalTime.store (monotonicNow());
        ::alarm (signalsDefaultAfterSeconds);
        ::sem_post (&lookAgain);
        return;
    }

    // A handler running beside the first one's, before it has noted its time: the same request.
    const auto first = firstSignalTime.load();

    if (first != 0 && monotonicNow() - first >= oneRequestWithinNanoseconds)
    {
        endNowAsked.store (true);
        ::sem_post (&lookAgain);
    }
}

bool takeTheShutdownLine() noexcept
{
    return ! shutdownLineTaken.exchange (true);
}

void closeSignalDeadlineShutdownBegins (int status) noexcept
{
    shutdownStatus.store (status);
}

void closeSignalDeadlineBoundsTheStart (unsigned seconds, int (*whenPassed)()) noexcept
{
    whenTheStartsBoundPasses.store (whenPassed);
    startBound.store (monotonicNow() + seconds * nanosecondsPerSecond);
    ::sem_post (&lookAgain);
}

void closeSignalDeadlineNoLongerBoundsTheStart() noexcept
{
    whenTheStartsBoundPasses.store (nullptr);
    startBound.store (0);
    ::sem_post (&lookAgain);
}
