/*
 * Takes a display name apart from the left: protocol up to the slash, host and number around the
 * last colon, then the screen off the number. "tcp/[::1]:10.0" gives host "::1" and display 10,
 * not local. Whatever does not fit the form gives nothing.
 */
#include "XServerEndpoint.h"

#include <cctype>

namespace
{
bool allDigits (const std::string& text)
{
    if (text.empty())
        return false;

    for (const auto c : text)
        if (! std::isdigit (static_cast<unsigned char> (c)))
            return false;

    return true;
}
} // namespace

std::optional<XServerEndpoint> xServerEndpoint (const std::string& displayName)
{
    auto rest = displayName;
    std::optional<bool> localByProtocol;

    if (const auto slash = rest.find ('/'); slash != std::string::npos)
    {
        const auto protocol = rest.substr (0, slash);

        if (protocol == "unix" || protocol == "local")
            localByProtocol = true;
        else if (protocol == "tcp" || protocol == "inet" || protocol == "inet6")
            localByProtocol = false;
        else
            return std::nullopt;

        rest.erase (0, slash + 1);
    }

    // The last colon, since an IPv6 address has colons of its own.
    const auto colon = rest.rfind (':');

    if (colon == std::string::npos)
        return std::nullopt;

    auto host = rest.substr (0, colon);
    auto number = rest.substr (colon + 1);

    if (! host.empty() && host.back() == ':')
        return std::nullopt; // "host::0", DECnet

    if (host.size() >= 2 && host.front() == '[' && host.back() == ']')
        host = host.substr (1, host.size() - 2); // an IPv6 address

    if (const auto dot = number.find ('.'); dot != std::string::npos)
    {
        // The screen is checked, then dropped; "0." is refused, as no digits follow the dot.
        if (! allDigits (number.substr (dot + 1)))
            return std::nullopt;

        number.erase (dot);
    }

    // Five digits at most keep std::stoi within range.
    if (! allDigits (number) || number.size() > 5)
        return std::nullopt;

    XServerEndpoint endpoint;
    endpoint.displayNumber = std::stoi (number);
    // A stated protocol outranks the host: "tcp/:0" is not local and gets "localhost" below.
    endpoint.local = localByProtocol.value_or (host.empty() || host == "unix");

    if (! endpoint.local)
        endpoint.host = host.empty() ? "localhost" : host;

    return endpoint;
}
