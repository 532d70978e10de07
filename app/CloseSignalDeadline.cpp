#include "CloseSignalDeadline.h"

#include <atomic>
#include <csignal>
#include <ctime>
#include <pthread.h>
#include <unistd.h>

namespace
{
constexpr unsigned secondsUntilTheShutdownBegins = 3;
constexpr long long oneRequestWithinNanoseconds = 1'000'000'000;

// Read and written by handlers that may run on any thread, even at once on two.
static_assert (std::atomic<int>::is_always_lock_free && std::atomic<long long>::is_always_lock_free
                   && std::atomic<bool>::is_always_lock_free,
               "a signal handler may only use lock-free atomics");
std::atomic<int> firstSignal { 0 };
std::atomic<long long> firstSignalTime { 0 }; // CLOCK_MONOTONIC, in nanoseconds; 0 until known
std::atomic<bool> shutdownBegun { false };

long long monotonicNow() noexcept
{
    timespec now {};
    ::clock_gettime (CLOCK_MONOTONIC, &now);
    return static_cast<long long> (now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// The signal's default action, taken now: it ends the process as if no handler had been there.
void endAsTheSignalWould (int signalNumber) noexcept
{
    struct sigaction byDefault = {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset (&byDefault.sa_mask);
    ::sigaction (signalNumber, &byDefault, nullptr);

    // From the signal's own handler the signal is blocked: raised, it waits until it is unblocked.
    sigset_t signal;
    sigemptyset (&signal);
    sigaddset (&signal, signalNumber);
    ::raise (signalNumber);
    ::pthread_sigmask (SIG_UNBLOCK, &signal, nullptr);

    ::_exit (128 + signalNumber); // the same status, should the default action not end it
}

extern "C" void closeRequestNotTakenInTime (int)
{
    const auto signalNumber = firstSignal.load();

    if (! shutdownBegun.load() && signalNumber != 0)
        endAsTheSignalWould (signalNumber);
}
} // namespace

void installCloseSignalDeadline()
{
    struct sigaction action = {};
    action.sa_handler = closeRequestNotTakenInTime;
    action.sa_flags = SA_RESTART;
    sigemptyset (&action.sa_mask);
    ::sigaction (SIGALRM, &action, nullptr);
}

void closeSignalArrived (int signalNumber) noexcept
{
    if (shutdownBegun.load())
        return;

    if (int none = 0; firstSignal.compare_exchange_strong (none, signalNumber))
    {
        firstSignalTime.store (monotonicNow());
        ::alarm (secondsUntilTheShutdownBegins);
        return;
    }

    // A handler running beside the first one's, before it has noted its time: the same request.
    const auto first = firstSignalTime.load();

    if (first != 0 && monotonicNow() - first >= oneRequestWithinNanoseconds)
        endAsTheSignalWould (signalNumber);
}

void closeSignalDeadlineNoLongerNeeded() noexcept
{
    shutdownBegun.store (true);

    if (firstSignal.load() != 0)
        ::alarm (0);
}
