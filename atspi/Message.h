#pragma once

#include "DBusLibrary.h"

#include <cstdint>
#include <chrono>
#include <memory>
#include <string>
#include <string_view>

namespace velkor::atspi
{

struct MessageUnref
{
    void operator() (DBusMessage* message) const { libdbus().message_unref (message); }
};

using Message = std::unique_ptr<DBusMessage, MessageUnref>;

// A private connection, closed when it goes.
struct ConnectionCloser
{
    void operator() (DBusConnection* connection) const
    {
        libdbus().connection_close (connection);
        libdbus().connection_unref (connection);
    }
};

using Connection = std::unique_ptr<DBusConnection, ConnectionCloser>;

// A connection of the program's own to the bus at this address, never the process's shared one,
// and which the bus going away does not end the program with. Null when the bus does not answer
// its Hello within the timeout, or libdbus is not installed.
Connection connectTo (const std::string& address, std::chrono::milliseconds timeout);

// How many bytes the message takes on the socket.
long sizeOnTheWire (DBusMessage* message);

// An object on the bus: the connection's name and the object's path, sent as (so).
struct ObjectRef
{
    std::string bus, path;

    bool operator== (const ObjectRef&) const = default;
};

// Appends a message's arguments in order; containers are written by the function given to them.
class MessageWriter
{
public:
    explicit MessageWriter (DBusMessage* message) { libdbus().message_iter_init_append (message, &iter); }

    MessageWriter& string (std::string_view value);
    MessageWriter& objectPath (const std::string& path);
    MessageWriter& int32 (std::int32_t value) { return basic (DBUS_TYPE_INT32, &value); }
    MessageWriter& uint32 (std::uint32_t value) { return basic (DBUS_TYPE_UINT32, &value); }
    MessageWriter& int16 (std::int16_t value) { return basic (DBUS_TYPE_INT16, &value); }
    MessageWriter& boolean (bool value)
    {
        dbus_bool_t b = value;
        return basic (DBUS_TYPE_BOOLEAN, &b);
    }
    MessageWriter& number (double value) { return basic (DBUS_TYPE_DOUBLE, &value); }
    MessageWriter& reference (const ObjectRef& object);

    template <typename Fill>
    MessageWriter& structure (Fill&& fill)
    {
        return container (DBUS_TYPE_STRUCT, nullptr, fill);
    }
    template <typename Fill>
    MessageWriter& dictEntry (Fill&& fill)
    {
        return container (DBUS_TYPE_DICT_ENTRY, nullptr, fill);
    }
    template <typename Fill>
    MessageWriter& array (const char* signature, Fill&& fill)
    {
        return container (DBUS_TYPE_ARRAY, signature, fill);
    }
    template <typename Fill>
    MessageWriter& variant (const char* signature, Fill&& fill)
    {
        return container (DBUS_TYPE_VARIANT, signature, fill);
    }

private:
    MessageWriter() = default;

    MessageWriter& basic (int type, const void* value)
    {
        libdbus().message_iter_append_basic (&iter, type, value);
        return *this;
    }

    template <typename Fill>
    MessageWriter& container (int type, const char* signature, Fill& fill)
    {
        MessageWriter inner;
        libdbus().message_iter_open_container (&iter, type, signature, &inner.iter);
        fill (inner);
        libdbus().message_iter_close_container (&iter, &inner.iter);
        return *this;
    }

    DBusMessageIter iter {};
};

// Reads a message's arguments in order, once its signature is known to be what is read.
class MessageReader
{
public:
    explicit MessageReader (DBusMessage* message) { libdbus().message_iter_init (message, &iter); }

    std::int32_t int32() { return basic<std::int32_t>(); }
    std::uint32_t uint32() { return basic<std::uint32_t>(); }
    std::string_view string() { return basic<const char*>(); }

    // A variant's content, and moves past it.
    DBusMessageIter variant()
    {
        DBusMessageIter content;
        libdbus().message_iter_recurse (&iter, &content);
        libdbus().message_iter_next (&iter);
        return content;
    }

private:
    template <typename T>
    T basic()
    {
        T value {};
        libdbus().message_iter_get_basic (&iter, &value);
        libdbus().message_iter_next (&iter);
        return value;
    }

    DBusMessageIter iter {};
};

} // namespace velkor::atspi
