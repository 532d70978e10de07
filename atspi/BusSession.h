#pragma once

#include "MethodCalls.h"
#include "ObjectTable.h"
#include "Protocol.h"
#include "Registration.h"
#include "TreeChanges.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <chrono>
#include <functional>
#include <vector>

namespace velkor::atspi
{

// The bridge once registered: answers the bus's calls on the message thread, and tells it what
// changes; once the bus has gone, it does nothing more. The framework's Linux build sends no
// accessibility events, so what changed is found by looking again at the tree whenever the focus
// moves or a component that the bus knows of is shown, hidden, enabled, disabled, renamed, given
// children or deleted.
// A registry that is restarted (as a desktop does after it crashed) is told of the program again.
// The message thread never waits for the bus: what is sent is written as the socket takes it, what
// waits is bounded (SendingLimits.h), and a bus that stops reading (takes nothing of what waits for
// stallLimit) is given up, as if it had gone: its owner is told, and may join the bus again.
class BusSession final : private juce::FocusChangeListener,
                         private juce::ComponentListener,
                         private juce::AsyncUpdater,
                         private juce::Timer
{
public:
    BusSession (Registration registration, std::function<void()> onGivenUp);
    ~BusSession() override;

private:
    // Events (Events.cpp).
    void handleAsyncUpdate() override;
    void announce (const Announcement& change);
    void emit (int id, const char* interface, const char* member, std::string_view detail, int detail1,
               const std::function<void (MessageWriter&)>& data = {}, const char* dataSignature = "i");

    void globalFocusChanged (juce::Component*) override { triggerAsyncUpdate(); }
    void componentVisibilityChanged (juce::Component&) override { triggerAsyncUpdate(); }
    void componentChildrenChanged (juce::Component&) override { triggerAsyncUpdate(); }
    void componentParentHierarchyChanged (juce::Component&) override { triggerAsyncUpdate(); }
    void componentNameChanged (juce::Component&) override { triggerAsyncUpdate(); }
    void componentEnablementChanged (juce::Component&) override { triggerAsyncUpdate(); }
    void componentBeingDeleted (juce::Component& component) override;

    // The connection (BusSession.cpp).
    static DBusHandlerResult onMethodCall (DBusConnection*, DBusMessage*, void*);
    // Sees every message that comes, before the objects' handler: the bus's disconnection, the
    // registry's name changing owner, and the reply to an Embed sent to a restarted registry.
    static DBusHandlerResult filterIncoming (DBusConnection*, DBusMessage*, void*);
    static dbus_bool_t onWatchAdded (DBusWatch*, void*);
    static void onWatchRemoved (DBusWatch*, void*);
    static void onWatchToggled (DBusWatch*, void*);
    void followTheRegistry();
    void embedAgain();
    bool takeEmbedReply (DBusMessage* message);
    void watchChanged (DBusWatch* watch, bool removed);
    void watchSocket();
    void socketReady();
    void readAndDispatch();
    void send (DBusMessage* message, dbus_uint32_t* serial = nullptr);
    void answer (DBusMessage* call, DBusMessage* reply);
    void giveUpIfGone();
    void timerCallback() override;
    void disconnect();

    Connection connection;
    ObjectRef desktop;
    ObjectTable objects;
    MethodCalls calls { objects, desktop };
    DBusWatch* readWatch = nullptr;
    DBusWatch* writeWatch = nullptr;
    int watchedFd = -1;
    short watchedEvents = 0;
    std::chrono::steady_clock::time_point lastWritten;
    bool busGone = false;
    dbus_uint32_t embedSerial = 0; // of the Embed sent to a restarted registry, until its reply

    std::function<void()> onGivenUp;
    ToldTree told; // what the bus was last told of each known object

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BusSession)
};

} // namespace velkor::atspi
