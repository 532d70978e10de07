#include "AccessibilityBridge.h"

#include "BusSession.h"
#include "Registration.h"
#include "RootWindowAddress.h"

#include <pthread.h>
#include <thread>

namespace velkor::atspi
{

namespace
{
    // How long each step of finding the bus and registering may wait for an answer.
    constexpr std::chrono::milliseconds answerTimeout { 1000 };
} // namespace

struct AccessibilityBridge::Impl
{
    std::thread registering;
    std::unique_ptr<BusSession> session;

    JUCE_DECLARE_WEAK_REFERENCEABLE (Impl)
};

AccessibilityBridge::AccessibilityBridge()
    : impl (std::make_unique<Impl>())
{
    impl->registering = std::thread (
        [bridge = juce::WeakReference<Impl> (impl.get()), rootWindow = addressFromRootWindow()]
        {
            // Named, so that it can be told from the message thread while it lasts.
            pthread_setname_np (pthread_self(), "a11y bus");

            auto registration = registerWithAccessibilityBus (rootWindow, answerTimeout);

            if (! registration)
                return;

            // Handed to the message thread, which the bridge answers on; dropped, and the connection
            // closed, if the bridge has gone by then.
            auto handed = std::make_shared<Registration> (std::move (*registration));
            juce::MessageManager::callAsync (
                [bridge, handed]
                {
                    if (auto* live = bridge.get())
                        live->session = std::make_unique<BusSession> (std::move (*handed));
                });
        });
}

AccessibilityBridge::~AccessibilityBridge()
{
    impl->registering.join();
    impl->session.reset();
}

} // namespace velkor::atspi
