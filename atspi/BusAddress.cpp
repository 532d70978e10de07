/*
 * Finds the accessibility bus's address by trying sources in order until one gives a non-empty
 * text. Later sources are not called after that, so the session bus, which takes a connection and
 * a blocking call, is asked only when the environment and the root window gave nothing.
 */
#include "BusAddress.h"

#include "Message.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace velkor::atspi
{

std::optional<std::string> findBusAddress (const BusAddressSources& sources)
{
    // A source left unset is skipped, and an empty address counts as none.
    for (const auto* source : { &sources.environment, &sources.rootWindow, &sources.sessionBus })
        if (*source)
            if (auto address = (*source)(); address && ! address->empty())
                return address;

    return std::nullopt;
}

std::optional<std::string> addressFromEnvironment()
{
    if (const auto* value = std::getenv ("AT_SPI_BUS_ADDRESS"); value != nullptr && *value != '\0')
        return value;

    return std::nullopt;
}

namespace
{
    // The session bus's address, only where one is there to be reached.
    std::optional<std::string> sessionBusAddress()
    {
        // A named bus is taken as it stands: if connecting to it fails, the socket below is not
        // tried instead.
        if (const auto* value = std::getenv ("DBUS_SESSION_BUS_ADDRESS"); value != nullptr && *value != '\0')
            return value;

        if (const auto* runtime = std::getenv ("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime == '/')
            if (const auto socket = std::filesystem::path (runtime) / "bus"; std::filesystem::is_socket (socket))
                return "unix:path=" + socket.string();

        return std::nullopt;
    }
} // namespace

std::optional<std::string> addressFromSessionBus (std::chrono::milliseconds timeout)
{
    const auto address = sessionBusAddress();

    if (! address)
        return std::nullopt;

    const auto connection = connectTo (*address, timeout);

    if (connection == nullptr)
        return std::nullopt;

    Message call (libdbus().message_new_method_call ("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress"));

    if (call == nullptr)
        return std::nullopt;

    // libdbus needs the error initialised before it is passed to a call.
    DBusError error;
    libdbus().error_init (&error);
    // Blocks the calling thread, with the full timeout again, however long connecting took.
    Message reply (libdbus().connection_send_with_reply_and_block (connection.get(), call.get(),
                                                                   static_cast<int> (timeout.count()), &error));
    const char* text = nullptr;
    std::optional<std::string> busAddress;

    // The text belongs to the reply, so it is copied into busAddress while the reply still lives.
    if (reply != nullptr
        && libdbus().message_get_args (reply.get(), &error, DBUS_TYPE_STRING, &text, DBUS_TYPE_INVALID))
        busAddress = text;

    libdbus().error_free (&error);
    return busAddress;
}

} // namespace velkor::atspi
