#include "AccessibilityBridge.h"

#include "BusSession.h"
#include "Registration.h"
#include "RootWindowAddress.h"

#include <algorithm>
#include <mutex>
#include <pthread.h>
#include <thread>

namespace velkor::atspi
{

namespace
{
    // How long each step of finding the bus and registering may wait for an answer.
    constexpr std::chrono::milliseconds answerTimeout { 1000 };

    // How long after a bus was given up, or the last try to join it again failed, the next try
    // starts: soon, then less often while the bus stays away.
    constexpr int firstRetryMs = 500;
    constexpr int longestRetryMs = 4000;
} // namespace

// What the registering thread and the bridge share. The thread is never waited for, since a bus
// that does not answer keeps it for up to a few timeouts: once the bridge has gone, whatever the
// thread still finds is dropped there, and nothing is handed to a message thread that may be ending.
struct Handoff
{
    std::mutex lock;
    bool bridgeGone = false;
};

// Registers at start, once; a session that was given up (its bus stalled or went) is followed by
// tries to join the bus again, one thread at a time, until one registers.
struct AccessibilityBridge::Impl final : private juce::Timer
{
    void registerOnAThread (bool rejoining)
    {
        std::thread (
            [bridge = juce::WeakReference<Impl> (this), handoff = handoff, rootWindow = addressFromRootWindow(),
             rejoining]
            {
                // Named, so that it can be told from the message thread while it lasts.
                pthread_setname_np (pthread_self(), "a11y bus");

                auto registration = registerWithAccessibilityBus (rootWindow, answerTimeout);

                // At start, no bus means nothing more to do; a bus left behind is tried again.
                if (! registration && ! rejoining)
                    return;

                // Handed to the message thread, which the bridge answers on; dropped, and the
                // connection closed, if the bridge has gone by then.
                auto handed = registration ? std::make_shared<Registration> (std::move (*registration)) : nullptr;
                const std::scoped_lock lock (handoff->lock);

                if (! handoff->bridgeGone)
                    juce::MessageManager::callAsync (
                        [bridge, handed]
                        {
                            if (auto* live = bridge.get())
                                handed != nullptr ? live->joined (std::move (*handed)) : live->tryAgainLater();
                        });
            })
            .detach();
    }

    void joined (Registration registration)
    {
        retryMs = firstRetryMs;
        session = std::make_unique<BusSession> (std::move (registration), [this] { startTimer (retryMs); });
    }

    void tryAgainLater()
    {
        retryMs = std::min (retryMs * 2, longestRetryMs);
        startTimer (retryMs);
    }

    void timerCallback() override
    {
        stopTimer();
        session.reset();
        registerOnAThread (true);
    }

    std::shared_ptr<Handoff> handoff = std::make_shared<Handoff>();
    std::unique_ptr<BusSession> session;
    int retryMs = firstRetryMs;

    JUCE_DECLARE_WEAK_REFERENCEABLE (Impl)
};

AccessibilityBridge::AccessibilityBridge()
    : impl (std::make_unique<Impl>())
{
    impl->registerOnAThread (false);
}

AccessibilityBridge::~AccessibilityBridge()
{
    {
        const std::scoped_lock lock (impl->handoff->lock);
        impl->handoff->bridgeGone = true;
    }

    impl->session.reset();
}

} // namespace velkor::atspi
