/*
 * Joins the program to the accessibility bus in three steps: find an address, connect, then embed
 * the root and read the desktop's reference from the reply. Each step needs the one before, and a
 * failure in any of them ends the attempt with nothing. Building the call and reading its reply
 * are separate from the blocking send, so they also serve a caller that sends in its own way.
 */
#include "Registration.h"

#include "BusAddress.h"
#include "Protocol.h"

namespace velkor::atspi
{

Message embedCall (DBusConnection* connection)
{
    Message call (libdbus().message_new_method_call (names::registry, paths::root, names::socket, "Embed"));

    // The argument is this connection's unique name with the root path, which is how the registry
    // can reach the root. The connection must already be registered with its bus, or it has no
    // unique name.
    if (call != nullptr)
        MessageWriter (call.get()).reference ({ libdbus().bus_get_unique_name (connection), paths::root });

    return call;
}

std::optional<ObjectRef> desktopFromEmbedReply (DBusMessage* reply)
{
    DBusMessageIter args, ref;
    const char* bus = nullptr;
    const char* path = nullptr;

    // A null reply is accepted and gives nothing, so callers can pass on a failed send unchecked.
    // The one argument read is a structure of bus name and object path.
    if (reply == nullptr || ! libdbus().message_iter_init (reply, &args)
        || libdbus().message_iter_get_arg_type (&args) != DBUS_TYPE_STRUCT)
        return std::nullopt;

    libdbus().message_iter_recurse (&args, &ref);

    // The type is checked before each read, because libdbus writes whatever type is there into the
    // pointer.
    if (libdbus().message_iter_get_arg_type (&ref) != DBUS_TYPE_STRING)
        return std::nullopt;

    libdbus().message_iter_get_basic (&ref, &bus);

    if (! libdbus().message_iter_next (&ref) || libdbus().message_iter_get_arg_type (&ref) != DBUS_TYPE_OBJECT_PATH)
        return std::nullopt;

    // Both pointers are into the reply's own memory, so they hold only while the reply does.
    libdbus().message_iter_get_basic (&ref, &path);
    return ObjectRef { bus, path };
}

namespace
{
    std::optional<ObjectRef> embed (DBusConnection* connection, std::chrono::milliseconds timeout)
    {
        const auto call = embedCall (connection);

        if (call == nullptr)
            return std::nullopt;

        DBusError error;
        libdbus().error_init (&error);
        Message reply (libdbus().connection_send_with_reply_and_block (connection, call.get(),
                                                                       static_cast<int> (timeout.count()), &error));
        // The error's text is dropped: a timeout or an error reply already shows as a null reply.
        // Freeing is also valid when no error was set.
        libdbus().error_free (&error);
        return desktopFromEmbedReply (reply.get());
    }
} // namespace

std::optional<Registration> registerWithAccessibilityBus (std::optional<std::string> rootWindowAddress,
                                                          std::chrono::milliseconds timeout)
{
    // The three sources are the environment, the root window's address read beforehand, and the
    // session bus, which alone is given the timeout.
    const auto address = findBusAddress ({ addressFromEnvironment, [&] { return rootWindowAddress; },
                                           [timeout] { return addressFromSessionBus (timeout); } });

    if (! address)
        return std::nullopt;

    auto connection = connectTo (*address, timeout);

    if (connection == nullptr)
        return std::nullopt;

    auto desktop = embed (connection.get(), timeout);

    if (! desktop)
        return std::nullopt;

    return Registration { std::move (connection), std::move (*desktop) };
}

} // namespace velkor::atspi
