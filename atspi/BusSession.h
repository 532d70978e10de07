#pragma once

#include "ObjectTable.h"
#include "Protocol.h"
#include "Registration.h"
#include "TreeChanges.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <chrono>
#include <vector>

namespace velkor::atspi
{

// The bridge once registered: answers the bus's calls on the message thread, and tells it what
// changes; once the bus has gone, it does nothing more. The framework's Linux build sends no
// accessibility events, so what changed is found by looking again at the tree whenever the focus
// moves or a component that the bus knows of is shown, hidden, enabled, disabled, renamed, given
// children or deleted.
// A registry that is restarted (as a desktop does after it crashed) is told of the program again.
// The message thread never waits for the bus: what is sent is written as the socket takes it, and a
// bus that stops reading (more than maxUnsent bytes waiting, or nothing taken for stallLimit) is
// given up, as if it had gone.
class BusSession final : private juce::FocusChangeListener,
                         private juce::ComponentListener,
                         private juce::AsyncUpdater,
                         private juce::Timer
{
public:
    explicit BusSession (Registration registration);
    ~BusSession() override;

private:
    // Calls (MethodCalls.cpp).
    Message answer (DBusMessage* call);
    Message answerApplication (DBusMessage* call, std::string_view interface, std::string_view member);
    Message answerComponent (DBusMessage* call, juce::AccessibilityHandler& handler, std::string_view interface,
                             std::string_view member);
    Message answerProperties (DBusMessage* call, int id, juce::AccessibilityHandler* handler, std::string_view member);
    bool writeProperty (MessageWriter& out, int id, juce::AccessibilityHandler* handler, std::string_view interface,
                        std::string_view name);
    std::vector<const char*> interfacesOf (juce::AccessibilityHandler* handler);
    std::vector<int> childIds (int id);
    std::vector<int> selectedChildIds (int id);
    ObjectRef parentRef (int id);

    // Events (Events.cpp).
    void handleAsyncUpdate() override;
    void announce (const Announcement& change);
    void emit (int id, const char* interface, const char* member, std::string_view detail, int detail1,
               const std::function<void (MessageWriter&)>& data = {}, const char* dataSignature = "i");
    StateSet currentStates (int id);

    void globalFocusChanged (juce::Component*) override { triggerAsyncUpdate(); }
    void componentVisibilityChanged (juce::Component&) override { triggerAsyncUpdate(); }
    void componentChildrenChanged (juce::Component&) override { triggerAsyncUpdate(); }
    void componentParentHierarchyChanged (juce::Component&) override { triggerAsyncUpdate(); }
    void componentNameChanged (juce::Component&) override { triggerAsyncUpdate(); }
    void componentEnablementChanged (juce::Component&) override { triggerAsyncUpdate(); }
    void componentBeingDeleted (juce::Component& component) override;

    // The connection (BusSession.cpp).
    static DBusHandlerResult onMessage (DBusConnection*, DBusMessage*, void*);
    static DBusHandlerResult onSignal (DBusConnection*, DBusMessage*, void*);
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
    void keepUnsentBounded();
    void timerCallback() override;
    void disconnect();

    Connection connection;
    ObjectRef desktop;
    ObjectTable objects;
    DBusWatch* readWatch = nullptr;
    DBusWatch* writeWatch = nullptr;
    int watchedFd = -1;
    short watchedEvents = 0;
    std::chrono::steady_clock::time_point lastWritten;
    bool busGone = false;
    dbus_uint32_t embedSerial = 0; // of the Embed sent to a restarted registry, until its reply
    std::int32_t applicationId = 0;

    ToldTree told; // what the bus was last told of each known object

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BusSession)
};

} // namespace velkor::atspi
