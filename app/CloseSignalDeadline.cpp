#include "CloseSignalDeadline.h"

#include "DisplayConnectionWatch.h"

#include <atomic>
#include <csignal>
#include <ctime>
#include <pthread.h>
#include <unistd.h>

namespace
{
constexpr unsigned secondsUntilGone = 2;
constexpr long long oneRequestWithinNanoseconds = 1'000'000'000;

// Read and written by handlers that may run on any thread, even at once on two.
static_assert (std::atomic<int>::is_always_lock_free && std::atomic<long long>::is_always_lock_free
                   && std::atomic<bool>::is_always_lock_free,
               "a signal handler may only use lock-free atomics");
std::atomic<int> firstSignal { 0 };
std::atomic<long long> firstSignalTime { 0 }; // CLOCK_MONOTONIC, in nanoseconds; 0 until known
std::atomic<bool> shutdownLogged { false };
std::atomic<int> shutdownStatus { 0 };

long long monotonicNow() noexcept
{
    timespec now {};
    ::clock_gettime (CLOCK_MONOTONIC, &now);
    return static_cast<long long> (now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// The signal's default action, taken now: it ends the process as if no handler had been there.
// Once the shutdown line is written, the process ends with the shutdown's status instead.
void endNow (int signalNumber) noexcept
{
    if (shutdownLogged.load())
        ::_exit (shutdownStatus.load());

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

extern "C" void alarmRang (int)
{
    const auto signalNumber = firstSignal.load();

    // Before any close signal, the alarm is the display connection's clock.
    if (signalNumber == 0)
        endTheWatchedConnectionsWait (false);
    else
        endNow (signalNumber);
}
} // namespace

void installCloseSignalDeadline()
{
    struct sigaction action = {};
    action.sa_handler = alarmRang;
    action.sa_flags = SA_RESTART;
    sigemptyset (&action.sa_mask);
    ::sigaction (SIGALRM, &action, nullptr);
}

void closeSignalArrived (int signalNumber) noexcept
{
    if (int none = 0; firstSignal.compare_exchange_strong (none, signalNumber))
    {
        firstSignalTime.store (monotonicNow());
        ::alarm (secondsUntilGone);
        endTheWatchedConnectionsWait (true);
        return;
    }

    // A handler running beside the first one's, before it has noted its time: the same request.
    const auto first = firstSignalTime.load();

    if (first != 0 && monotonicNow() - first >= oneRequestWithinNanoseconds)
        endNow (signalNumber);
}

bool closeSignalCame() noexcept
{
    return firstSignal.load() != 0;
}

void closeSignalDeadlineShutdownLogged (int status) noexcept
{
    shutdownStatus.store (status);
    shutdownLogged.store (true);
}

void closeSignalDeadlineWatchesTheStart (unsigned boundInSeconds) noexcept
{
    if (! closeSignalCame())
        ::alarm (boundInSeconds);
}

void closeSignalDeadlineNoLongerWatchesTheStart() noexcept
{
    ::alarm (0);

    // A close signal that came before the alarm was cancelled had set its deadline: set again. One
    // that comes after sets it itself.
    if (const auto first = firstSignalTime.load(); closeSignalCame())
    {
        const auto passed = first != 0 ? (monotonicNow() - first) / 1'000'000'000 : 0;
        ::alarm (passed >= secondsUntilGone ? 1u : secondsUntilGone - static_cast<unsigned> (passed));
    }
}
