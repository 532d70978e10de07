#include "BusSession.h"

#include "SendingLimits.h"

#include <poll.h>
#include <utility>

namespace velkor::atspi
{

BusSession::BusSession (Registration registration, std::function<void()> onGivenUpToUse)
    : connection (std::move (registration.connection)),
      desktop (std::move (registration.desktop)),
      objects (libdbus().bus_get_unique_name (connection.get())),
      onGivenUp (std::move (onGivenUpToUse))
{
    objects.onNewComponent = [this] (int id, juce::Component& component)
    {
        component.addComponentListener (this);

        told[id] = firstTold (calls.currentStates (id));
    };

    static const DBusObjectPathVTable methodCalls { nullptr, &BusSession::onMethodCall, nullptr, nullptr, nullptr,
                                                    nullptr };
    libdbus().connection_register_fallback (connection.get(), paths::objects, &methodCalls, this);
    libdbus().connection_register_object_path (connection.get(), paths::cache, &methodCalls, this);
    libdbus().connection_add_filter (connection.get(), &BusSession::filterIncoming, this, nullptr);
    libdbus().connection_set_watch_functions (connection.get(), &BusSession::onWatchAdded, &BusSession::onWatchRemoved,
                                              &BusSession::onWatchToggled, this, nullptr);

    juce::Desktop::getInstance().addFocusChangeListener (this);
    followTheRegistry();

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
        libdbus().connection_remove_filter (connection.get(), &BusSession::filterIncoming, this);
        libdbus().connection_unregister_object_path (connection.get(), paths::objects);
        libdbus().connection_unregister_object_path (connection.get(), paths::cache);
    }

    stopTimer();

    if (watchedFd >= 0)
        juce::LinuxEventLoop::unregisterFdCallback (std::exchange (watchedFd, -1));

    readWatch = writeWatch = nullptr;
    watchedEvents = 0;
    connection.reset();
}

DBusHandlerResult BusSession::onMethodCall (DBusConnection*, DBusMessage* call, void* session)
{
    auto& self = *static_cast<BusSession*> (session);

    if (libdbus().message_get_type (call) != DBUS_MESSAGE_TYPE_METHOD_CALL)
        return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;

    // A call it does not know is answered by libdbus, with an error.
    const auto reply = self.calls.answer (call);

    if (reply == nullptr)
        return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;

    if (! libdbus().message_get_no_reply (call))
        self.answer (call, reply.get());

    return DBUS_HANDLER_RESULT_HANDLED;
}

// What waits for the bus stays bounded: a reply that would pass the bound goes as a short error,
// an event that would is not sent (readers read the tree again as they go).
void BusSession::send (DBusMessage* message, dbus_uint32_t* serial)
{
    if (connection != nullptr
        && howToSend (sizeOnTheWire (message), libdbus().connection_get_outgoing_size (connection.get()), false)
               == Sending::send)
        libdbus().connection_send (connection.get(), message, serial);
}

void BusSession::answer (DBusMessage* call, DBusMessage* reply)
{
    switch (howToSend (sizeOnTheWire (reply), libdbus().connection_get_outgoing_size (connection.get()), true))
    {
        case Sending::send: libdbus().connection_send (connection.get(), reply, nullptr); break;
        case Sending::refuse:
            if (const Message refusal (libdbus().message_new_error (
                    call, names::limitsExceeded, "The answer is larger than may wait for the bus now; ask again."));
                refusal != nullptr)
                libdbus().connection_send (connection.get(), refusal.get(), nullptr);
            break;
        case Sending::drop: break;
    }
}

DBusHandlerResult BusSession::filterIncoming (DBusConnection*, DBusMessage* message, void* session)
{
    auto& self = *static_cast<BusSession*> (session);

    if (libdbus().message_is_signal (message, DBUS_INTERFACE_LOCAL, "Disconnected"))
        self.busGone = true;

    if (libdbus().message_is_signal (message, DBUS_INTERFACE_DBUS, "NameOwnerChanged"))
    {
        const char* name = nullptr;
        const char* oldOwner = nullptr;
        const char* newOwner = nullptr;

        if (libdbus().message_get_args (message, nullptr, DBUS_TYPE_STRING, &name, DBUS_TYPE_STRING, &oldOwner,
                                        DBUS_TYPE_STRING, &newOwner, DBUS_TYPE_INVALID)
            && std::string_view (name) == names::registry && *newOwner != '\0')
            self.embedAgain();
    }

    return self.takeEmbedReply (message) ? DBUS_HANDLER_RESULT_HANDLED : DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
}

// The bus tells the program when the registry's name gets a new owner. Asked without waiting for
// the answer, as everything on the message thread is.
void BusSession::followTheRegistry()
{
    Message match (
        libdbus().message_new_method_call (DBUS_SERVICE_DBUS, DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS, "AddMatch"));

    if (match == nullptr)
        return;

    MessageWriter (match.get())
        .string (std::string ("type='signal',sender='" DBUS_SERVICE_DBUS "',interface='" DBUS_INTERFACE_DBUS
                              "',member='NameOwnerChanged',arg0='")
                 + names::registry + "'");
    libdbus().message_set_no_reply (match.get(), TRUE);
    send (match.get());
}

void BusSession::embedAgain()
{
    if (const auto call = embedCall (connection.get()); call != nullptr)
        send (call.get(), &embedSerial);
}

bool BusSession::takeEmbedReply (DBusMessage* message)
{
    if (embedSerial == 0 || libdbus().message_get_reply_serial (message) != embedSerial)
        return false;

    embedSerial = 0;

    if (auto registryRoot = desktopFromEmbedReply (message))
        desktop = std::move (*registryRoot);

    return true;
}

dbus_bool_t BusSession::onWatchAdded (DBusWatch* watch, void* session)
{
    static_cast<BusSession*> (session)->watchChanged (watch, false);
    // FALSE would tell libdbus that memory ran out and make it give up on the watch functions.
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

namespace
{
    // How long a bus may take nothing that waits for it before it is given up.
    constexpr auto stallLimit = std::chrono::seconds (2);
} // namespace

// libdbus asks for its socket to be watched for reading always, and for writing while something
// waits to be sent.
void BusSession::watchChanged (DBusWatch* watch, bool removed)
{
    auto& slot = (libdbus().watch_get_flags (watch) & DBUS_WATCH_WRITABLE) != 0 ? writeWatch : readWatch;

    if (! removed)
        slot = watch;
    else if (slot == watch)
        slot = nullptr;

    watchSocket();
}

void BusSession::watchSocket()
{
    const auto enabled = [] (DBusWatch* watch) { return watch != nullptr && libdbus().watch_get_enabled (watch); };
    const auto events = static_cast<short> ((enabled (readWatch) ? POLLIN : 0) | (enabled (writeWatch) ? POLLOUT : 0));
    auto* anyWatch = readWatch != nullptr ? readWatch : writeWatch;
    const auto fd = anyWatch != nullptr ? libdbus().watch_get_unix_fd (anyWatch) : -1;

    if ((events & POLLOUT) == 0)
        stopTimer();
    else if (! isTimerRunning())
    {
        lastWritten = std::chrono::steady_clock::now();
        startTimer (500);
    }

    if (fd == watchedFd && events == watchedEvents)
        return;

    if (watchedFd >= 0)
        juce::LinuxEventLoop::unregisterFdCallback (std::exchange (watchedFd, -1));

    watchedEvents = events;

    if (events != 0 && fd >= 0)
    {
        watchedFd = fd;
        juce::LinuxEventLoop::registerFdCallback (
            fd, [this] (int) { socketReady(); }, events);
    }
}

void BusSession::socketReady()
{
    // The loop says only that the socket is ready; which way is asked again, without waiting.
    pollfd socket { watchedFd, watchedEvents, 0 };

    if (::poll (&socket, 1, 0) <= 0)
        return;

    const auto failed = static_cast<unsigned> ((socket.revents & POLLERR) != 0 ? DBUS_WATCH_ERROR : 0)
                        | static_cast<unsigned> ((socket.revents & POLLHUP) != 0 ? DBUS_WATCH_HANGUP : 0);

    // Each handle can change the watches.
    if (writeWatch != nullptr && (socket.revents & (POLLOUT | POLLERR | POLLHUP)) != 0)
    {
        const auto waiting = libdbus().connection_get_outgoing_size (connection.get());
        libdbus().watch_handle (writeWatch, DBUS_WATCH_WRITABLE | failed);

        // The bus read something: however much still waits, it is not stalled.
        if (libdbus().connection_get_outgoing_size (connection.get()) < waiting)
            lastWritten = std::chrono::steady_clock::now();
    }

    if (readWatch != nullptr && (socket.revents & (POLLIN | POLLERR | POLLHUP)) != 0)
        libdbus().watch_handle (readWatch, DBUS_WATCH_READABLE | failed);

    readAndDispatch();
}

void BusSession::readAndDispatch()
{
    if (connection == nullptr)
        return;

    // Whatever was just queued is written as far as the socket takes it now (libdbus tries when a
    // message is sent), the rest when the socket says it can take more.
    while (libdbus().connection_dispatch (connection.get()) == DBUS_DISPATCH_DATA_REMAINS)
        ;

    giveUpIfGone();
}

void BusSession::giveUpIfGone()
{
    if (! busGone || connection == nullptr)
        return;

    disconnect();

    // Told last: the owner may delete this session, later, on the message thread.
    if (onGivenUp)
        onGivenUp();
}

void BusSession::timerCallback()
{
    if (std::chrono::steady_clock::now() - lastWritten > stallLimit)
    {
        busGone = true;
        giveUpIfGone();
    }
}

} // namespace velkor::atspi
