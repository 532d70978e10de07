#include "BusSession.h"

#include <utility>

namespace velkor::atspi
{

BusSession::BusSession (Registration registration)
    : connection (std::move (registration.connection)),
      desktop (std::move (registration.desktop)),
      objects (libdbus().bus_get_unique_name (connection.get()))
{
    objects.onNewComponent = [this] (int id, juce::Component& component)
    {
        component.addComponentListener (this);

        // What a reader is first told of a component is its states when it is first seen; but a
        // component seen first as it takes the focus has its focus announced.
        auto states = currentStates (id);
        states.reset (static_cast<size_t> (State::focused));
        told[id].states = states;
    };

    static const DBusObjectPathVTable calls { nullptr, &BusSession::onMessage, nullptr, nullptr, nullptr, nullptr };
    libdbus().connection_register_fallback (connection.get(), paths::objects, &calls, this);
    libdbus().connection_register_object_path (connection.get(), paths::cache, &calls, this);
    libdbus().connection_add_filter (connection.get(), &BusSession::onSignal, this, nullptr);
    libdbus().connection_set_watch_functions (connection.get(), &BusSession::onWatchAdded, &BusSession::onWatchRemoved,
                                              &BusSession::onWatchToggled, this, nullptr);

    juce::Desktop::getInstance().addFocusChangeListener (this);

    // Calls that came while registering wait in the connection's queue.
    handleAsyncUpdate();
    readAndDispatch();
}

BusSession::~BusSession()
{
    cancelPendingUpdate();
    disconnect();
}

void BusSession::disconnect()
{
    juce::Desktop::getInstance().removeFocusChangeListener (this);

    for (const auto& [id, component] : objects.components())
        if (component != nullptr)
            component->removeComponentListener (this);

    if (connection != nullptr)
    {
        libdbus().connection_set_watch_functions (connection.get(), nullptr, nullptr, nullptr, nullptr, nullptr);
        libdbus().connection_remove_filter (connection.get(), &BusSession::onSignal, this);
        libdbus().connection_unregister_object_path (connection.get(), paths::objects);
        libdbus().connection_unregister_object_path (connection.get(), paths::cache);
    }

    if (watchedFd >= 0)
        juce::LinuxEventLoop::unregisterFdCallback (std::exchange (watchedFd, -1));

    readWatch = nullptr;
    connection.reset();
}

DBusHandlerResult BusSession::onMessage (DBusConnection*, DBusMessage* call, void* session)
{
    auto& self = *static_cast<BusSession*> (session);

    if (libdbus().message_get_type (call) != DBUS_MESSAGE_TYPE_METHOD_CALL)
        return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;

    // A call it does not know is answered by libdbus, with an error.
    const auto reply = self.answer (call);

    if (reply == nullptr)
        return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;

    if (! libdbus().message_get_no_reply (call))
        libdbus().connection_send (self.connection.get(), reply.get(), nullptr);

    return DBUS_HANDLER_RESULT_HANDLED;
}

DBusHandlerResult BusSession::onSignal (DBusConnection*, DBusMessage* message, void* session)
{
    if (libdbus().message_is_signal (message, DBUS_INTERFACE_LOCAL, "Disconnected"))
        static_cast<BusSession*> (session)->busGone = true;

    return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
}

dbus_bool_t BusSession::onWatchAdded (DBusWatch* watch, void* session)
{
    static_cast<BusSession*> (session)->watchChanged (watch, false);
    return TRUE;
}

void BusSession::onWatchRemoved (DBusWatch* watch, void* session)
{
    static_cast<BusSession*> (session)->watchChanged (watch, true);
}
void BusSession::onWatchToggled (DBusWatch* watch, void* session)
{
    static_cast<BusSession*> (session)->watchChanged (watch, false);
}

// Only reading waits on the message loop: what is sent is written out at once (readAndDispatch and
// emit flush the connection), as the bus daemon reads it as fast as it comes.
void BusSession::watchChanged (DBusWatch* watch, bool removed)
{
    if ((libdbus().watch_get_flags (watch) & DBUS_WATCH_READABLE) == 0)
        return;

    const auto wanted = ! removed && libdbus().watch_get_enabled (watch);

    if (watchedFd >= 0 && (! wanted || watch != readWatch))
    {
        juce::LinuxEventLoop::unregisterFdCallback (std::exchange (watchedFd, -1));
        readWatch = nullptr;
    }

    if (wanted && watchedFd < 0)
    {
        readWatch = watch;
        watchedFd = libdbus().watch_get_unix_fd (watch);
        juce::LinuxEventLoop::registerFdCallback (watchedFd,
                                                  [this] (int)
                                                  {
                                                      if (readWatch != nullptr)
                                                          libdbus().watch_handle (readWatch, DBUS_WATCH_READABLE);

                                                      readAndDispatch();
                                                  });
    }
}

void BusSession::readAndDispatch()
{
    if (connection == nullptr)
        return;

    while (libdbus().connection_dispatch (connection.get()) == DBUS_DISPATCH_DATA_REMAINS)
        ;

    libdbus().connection_flush (connection.get());

    if (busGone)
        disconnect();
}

} // namespace velkor::atspi
