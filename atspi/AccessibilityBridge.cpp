#include "AccessibilityBridge.h"

#include "BusSession.h"
#include "Registration.h"
#include "RootWindowAddress.h"

#include <mutex>
#include <pthread.h>
#include <thread>

namespace velkor::atspi
{

namespace
{
    // How long each step of finding the bus and registering may wait for an answer.
    constexpr std::chrono::milliseconds answerTimeout { 1000 };
} // namespace

// What the registering thread and the bridge share. The thread is never waited for, since a bus
// that does not answer keeps it for up to a few timeouts: once the bridge has gone, whatever the
// thread still finds is dropped there, and nothing is handed to a message thread that may be ending.
struct Handoff
{
    std::mutex lock;
    bool bridgeGone = false;
};

struct AccessibilityBridge::Impl
{
    std::shared_ptr<Handoff> handoff = std::make_shared<Handoff>();
    std::unique_ptr<BusSession> session;

    JUCE_DECLARE_WEAK_REFERENCEABLE (Impl)
};

AccessibilityBridge::AccessibilityBridge()
    : impl (std::make_unique<Impl>())
{
    std::thread (
        [bridge = juce::WeakReference<Impl> (impl.get()), handoff = impl->handoff, rootWindow = addressFromRootWindow()]
        {
            // Named, so that it can be told from the message thread while it lasts.
            pthread_setname_np (pthread_self(), "a11y bus");

            auto registration = registerWithAccessibilityBus (rootWindow, answerTimeout);

            if (! registration)
                return;

            // Handed to the message thread, which the bridge answers on; dropped, and the connection
            // closed, if the bridge has gone by then.
            auto handed = std::make_shared<Registration> (std::move (*registration));
            const std::scoped_lock lock (handoff->lock);

            if (! handoff->bridgeGone)
                juce::MessageManager::callAsync (
                    [bridge, handed]
                    {
                        if (auto* live = bridge.get())
                            live->session = std::make_unique<BusSession> (std::move (*handed));
                    });
        })
        .detach();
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
