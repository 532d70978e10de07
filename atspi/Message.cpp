#include "Message.h"

namespace velkor::atspi
{

Connection connectTo (const std::string& address)
{
    if (loadDBusLibrary() == nullptr)
        return nullptr;

    DBusError error;
    libdbus().error_init (&error);
    Connection connection (libdbus().connection_open_private (address.c_str(), &error));

    if (connection != nullptr)
        libdbus().connection_set_exit_on_disconnect (connection.get(), FALSE);

    if (connection != nullptr && ! libdbus().bus_register (connection.get(), &error))
        connection.reset();

    libdbus().error_free (&error);
    return connection;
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
