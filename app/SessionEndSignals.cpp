#include "SessionEndSignals.h"

#include <juce_events/juce_events.h>

#if JUCE_LINUX || JUCE_BSD

# include "CloseSignalDeadline.h"

# include <array>
# include <cerrno>
# include <csignal>
# include <fcntl.h>
# include <unistd.h>

namespace
{
constexpr std::array sessionEndSignals { SIGTERM, SIGHUP, SIGINT };

// Made once and never closed: a handler may run at any moment until the process has ended.
int wakeUpPipe[2] { -1, -1 };

extern "C" void closeRequested (int signalNumber)
{
    const auto savedErrno = errno;
    closeSignalArrived (signalNumber);

    const char byte = 1;
    [[maybe_unused]] const auto written = ::write (wakeUpPipe[1], &byte, 1); // a full pipe is already awake
    errno = savedErrno;
}

// Read before a handler replaces it: an ignored signal was ignored by whoever started the process.
bool ignored (int signalNumber)
{
    struct sigaction current = {};
    return ::sigaction (signalNumber, nullptr, &current) == 0 && (current.sa_flags & SA_SIGINFO) == 0
           && current.sa_handler == SIG_IGN;
}

bool installHandlers (void (*writeShutdownLine)())
{
    if (wakeUpPipe[0] < 0 && ::pipe2 (wakeUpPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;

    installCloseSignalDeadline (writeShutdownLine);

    struct sigaction action = {};
    action.sa_handler = closeRequested;
    action.sa_flags = SA_RESTART; // the log's writes and the rest go on as if nothing came
    sigemptyset (&action.sa_mask);

    // One at a time on a thread: a handler is not interrupted by another.
    for (const auto signalNumber : sessionEndSignals)
        sigaddset (&action.sa_mask, signalNumber);

    for (const auto signalNumber : sessionEndSignals)
        if (! ignored (signalNumber))
            ::sigaction (signalNumber, &action, nullptr);

    return true;
}

void drain (int descriptor)
{
    std::array<char, 64> bytes;
    while (::read (descriptor, bytes.data(), bytes.size()) > 0)
    {
    }
}
} // namespace

SessionEndSignals::SessionEndSignals (std::function<void()> callback, void (*writeShutdownLine)())
    : onSignal (std::move (callback))
{
    if (! installHandlers (writeShutdownLine))
        return;

    watchedDescriptor = wakeUpPipe[0];
    juce::LinuxEventLoop::registerFdCallback (watchedDescriptor,
                                              [this] (int descriptor)
                                              {
                                                  drain (descriptor);
                                                  onSignal();
                                              });
}

SessionEndSignals::~SessionEndSignals()
{
    if (watchedDescriptor >= 0)
        juce::LinuxEventLoop::unregisterFdCallback (watchedDescriptor);
}

bool SessionEndSignals::takeTheShutdownLine() noexcept
{
    return ::takeTheShutdownLine();
}

void SessionEndSignals::shutdownBegins (int status) noexcept
{
    closeSignalDeadlineShutdownBegins (status);
}

#else

# include <atomic>

SessionEndSignals::SessionEndSignals (std::function<void()> callback, void (*)())
    : onSignal (std::move (callback))
{
}
SessionEndSignals::~SessionEndSignals() = default;

bool SessionEndSignals::takeTheShutdownLine() noexcept
{
    static std::atomic<bool> taken { false };
    return ! taken.exchange (true);
}

void SessionEndSignals::shutdownBegins (int) noexcept {}

#endif
