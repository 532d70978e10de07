#include "Message.h"

#include <limits>

namespace velkor::atspi
{

Connection connectTo (const std::string& address, std::chrono::milliseconds timeout)
{
    if (loadDBusLibrary() == nullptr)
        return nullptr;

    DBusError error;
    libdbus().error_init (&error);
    Connection connection (libdbus().connection_open_private (address.c_str(), &error));

    if (connection != nullptr)
        libdbus().connection_set_exit_on_disconnect (connection.get(), FALSE);

    // The bus's Hello, which gives the connection its name, asked here rather than with
    // dbus_bus_register: that one waits for the answer as long as libdbus's default, 25 s.
    Message hello (connection != nullptr ? libdbus().message_new_method_call (DBUS_SERVICE_DBUS, DBUS_PATH_DBUS,
                                                                              DBUS_INTERFACE_DBUS, "Hello")
                                         : nullptr);
    Message reply (hello != nullptr ? libdbus().connection_send_with_reply_and_block (
                       connection.get(), hello.get(), static_cast<int> (timeout.count()), &error)
                                    : nullptr);
    const char* name = nullptr;

    if (reply == nullptr
        || ! libdbus().message_get_args (reply.get(), &error, DBUS_TYPE_STRING, &name, DBUS_TYPE_INVALID)
        || ! libdbus().bus_set_unique_name (connection.get(), name))
        connection.reset();

    libdbus().error_free (&error);
    return connection;
}

long sizeOnTheWire (DBusMessage* message)
{
    char* bytes = nullptr;
    int length = 0;

    // Nothing to measure only when memory has run out: then nothing is sent either.
    if (! libdbus().message_marshal (message, &bytes, &length))
        return std::numeric_limits<long>::max();

    libdbus().free (bytes);
    return length;
}

MessageWriter& MessageWriter::string (std::string_view value)
{
    // libdbus takes a terminated string, and refuses text that is not UTF-8.
    // Text that is not UTF-8 goes as nothing: libdbus would end the program for it.
    std::string text (value);

    if (! libdbus().validate_utf8 (text.c_str(), nullptr))
        text.clear();

    const char* data = text.c_str();
    return basic (DBUS_TYPE_STRING, &data);
}

MessageWriter& MessageWriter::objectPath (const std::string& path)
{
    const char* data = path.c_str();
    return basic (DBUS_TYPE_OBJECT_PATH, &data);
}

MessageWriter& MessageWriter::reference (const ObjectRef& object)
{
    return structure ([&] (MessageWriter& s) { s.string (object.bus).objectPath (object.path); });
}

} // namespace velkor::atspi
