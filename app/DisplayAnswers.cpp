/*
 * Asks an X server for a sign of life using plain sockets. The display name is resolved to an
 * endpoint, a local or TCP connection is made, the setup request is sent with the matching
 * authorization, and the first byte of the reply is awaited. Sockets are non-blocking and the
 * waits on them share one deadline, so time spent connecting is taken from what is left for the
 * reply. Outcome carries the result between the steps: a timeout stays distinct from a failure up
 * to the end, where the two become different answers.
 */
#include "DisplayAnswers.h"

#include "XAuthority.h"
#include "XServerEndpoint.h"

#include <array>
#include <bit>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

namespace
{
using Clock = std::chrono::steady_clock;

// Sole owner of a descriptor, with -1 for none. Moving leaves the source without one, so a
// descriptor is closed once.
class Socket final
{
public:
    explicit Socket (int descriptorToOwn = -1)
        : descriptor (descriptorToOwn)
    {
    }
    ~Socket()
    {
        if (descriptor >= 0)
            ::close (descriptor);
    }

    Socket (Socket&& other) noexcept
        : descriptor (std::exchange (other.descriptor, -1))
    {
    }
    Socket& operator= (Socket&& other) noexcept
    {
        // The descriptor held before goes to the other object, whose destructor closes it.
        std::swap (descriptor, other.descriptor);
        return *this;
    }

    int get() const noexcept { return descriptor; }

private:
    int descriptor = -1;
};

enum class Outcome
{
    done,
    timedOut,
    failed,
};

// Waits for the events on the socket until the deadline; signals that interrupt the wait do not end it.
Outcome waitFor (int descriptor, short events, Clock::time_point deadline)
{
    for (;;)
    {
        // Recomputed on each pass, so interruptions do not lengthen the wait. Rounded up, so that
        // 0.4 ms left polls for 1 ms instead of counting as passed.
        const auto left = std::chrono::ceil<std::chrono::milliseconds> (deadline - Clock::now()).count();

        if (left <= 0)
            return Outcome::timedOut;

        pollfd watched { descriptor, events, 0 };
        const auto ready = ::poll (&watched, 1, static_cast<int> (left));

        // An error or a hang-up wakes poll without being asked for; when it comes without the
        // wanted event, the wait has failed.
        if (ready > 0)
            return (watched.revents & events) != 0 ? Outcome::done : Outcome::failed;

        if (ready < 0 && errno != EINTR)
            return Outcome::failed;
    }
}

// Connects without blocking beyond the deadline. A local server whose queue of connections is full
// takes none: that is waited out too.
Outcome connectBy (int descriptor, const sockaddr* address, socklen_t length, Clock::time_point deadline)
{
    for (;;)
    {
        if (::connect (descriptor, address, length) == 0)
            return Outcome::done;

        // Here no connection is under way that poll could wait for, so the call itself is repeated
        // every 10 ms until the deadline.
        if (errno == EAGAIN && address->sa_family == AF_UNIX)
        {
            if (Clock::now() >= deadline)
                return Outcome::timedOut;

            ::usleep (10'000);
            continue;
        }

        if (errno == EINTR)
            continue;

        if (errno != EINPROGRESS && errno != EALREADY) // EALREADY: again after an interruption
            return Outcome::failed;

        const auto connected = waitFor (descriptor, POLLOUT, deadline);

        if (connected != Outcome::done)
            return connected;

        // A socket becomes writable when its connection attempt fails, too; the pending error
        // tells the two apart.
        int error = 0;
        socklen_t errorLength = sizeof (error);
        ::getsockopt (descriptor, SOL_SOCKET, SO_ERROR, &error, &errorLength);
        return error == 0 ? Outcome::done : Outcome::failed;
    }
}

struct Connection
{
    Outcome outcome = Outcome::failed;
    Socket socket {};
};

Connection connectLocally (int displayNumber, Clock::time_point deadline)
{
    const auto path = "/tmp/.X11-unix/X" + std::to_string (displayNumber);
#ifdef __linux__
    // Linux also has socket names outside the file system. That one is tried first, then the
    // socket file.
    constexpr std::array abstractFirst { true, false };
#else
    constexpr std::array abstractFirst { false };
#endif

    for (const auto abstract : abstractFirst)
    {
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        const size_t offset = abstract ? 1 : 0; // the abstract name: a zero byte, then the path
        std::memcpy (address.sun_path + offset, path.data(), path.size());
        // An abstract name is exactly as long as the length says, so no closing zero may be
        // counted; a file path counts its own. For display 0 the path has 17 characters, and both
        // forms add 18 bytes to the offset: zero byte plus path, or path plus zero byte.
        const auto length =
            static_cast<socklen_t> (offsetof (sockaddr_un, sun_path) + offset + path.size() + (abstract ? 0u : 1u));

        Socket socket (::socket (AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));

        if (socket.get() < 0)
            return {};

        // Only a failure moves on to the next name. A timeout is returned at once, as the deadline
        // is shared and has passed.
        if (const auto outcome = connectBy (socket.get(), reinterpret_cast<sockaddr*> (&address), length, deadline);
            outcome != Outcome::failed)
            return { outcome, std::move (socket) };
    }

    return {};
}

Connection connectByTcp (const std::string& host, int displayNumber, Clock::time_point deadline)
{
    // Either IP version will do. The port is 6000 plus the display number, so display 10 is looked
    // up as port 6010.
    addrinfo hints {};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;

    // The resolver's own bounds apply to the name's lookup, as they do to Xlib's.
    if (::getaddrinfo (host.c_str(), std::to_string (6000 + displayNumber).c_str(), &hints, &found) != 0)
        return {};

    Connection connection;

    for (auto* candidate = found; candidate != nullptr; candidate = candidate->ai_next)
    {
        Socket socket (::socket (candidate->ai_family, candidate->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                                 candidate->ai_protocol));

        if (socket.get() < 0)
            continue;

        // An address that fails gives way to the next one; a connection or a timeout ends the
        // search. The socket is moved out because the local one closes at the end of the pass.
        if (const auto outcome = connectBy (socket.get(), candidate->ai_addr, candidate->ai_addrlen, deadline);
            outcome != Outcome::failed)
        {
            connection = { outcome, std::move (socket) };
            break;
        }
    }

    ::freeaddrinfo (found);
    return connection;
}

std::string hostName()
{
    // Zero-filled, with the last byte kept out of the call, so the name ends in a zero even if it
    // was cut short.
    std::array<char, 256> name {};
    ::gethostname (name.data(), name.size() - 1);
    return name.data();
}

// The authorization's entry is found by the server's address as the connection sees it, as Xlib
// finds it: a local connection, or one over the loopback, by the host's name.
XAuthorization authorizationFor (const Connection& connection, int displayNumber)
{
    sockaddr_storage peer {};
    socklen_t length = sizeof (peer);

    if (::getpeername (connection.socket.get(), reinterpret_cast<sockaddr*> (&peer), &length) == 0)
    {
        if (peer.ss_family == AF_INET)
        {
            const auto& v4 = reinterpret_cast<const sockaddr_in&> (peer).sin_addr;
            // The address is in network byte order, so the first byte in memory is the first
            // number of the dotted form: 127 marks the loopback, which falls through to the entry
            // by host name.
            const auto* bytes = reinterpret_cast<const char*> (&v4.s_addr);

            if (static_cast<unsigned char> (bytes[0]) != 127)
                return xAuthorizationFor (XAuthorityFamily::internet, std::string (bytes, 4), displayNumber);
        }
        else if (peer.ss_family == AF_INET6)
        {
            const auto& v6 = reinterpret_cast<const sockaddr_in6&> (peer).sin6_addr;
            const auto* bytes = reinterpret_cast<const char*> (v6.s6_addr);

            // An IPv4 address mapped into IPv6 has its four bytes at positions 12 to 15, and is
            // looked up as the IPv4 address it stands for.
            if (IN6_IS_ADDR_V4MAPPED (&v6) && static_cast<unsigned char> (bytes[12]) != 127)
                return xAuthorizationFor (XAuthorityFamily::internet, std::string (bytes + 12, 4), displayNumber);

            if (! IN6_IS_ADDR_V4MAPPED (&v6) && ! IN6_IS_ADDR_LOOPBACK (&v6))
                return xAuthorizationFor (XAuthorityFamily::internet6, std::string (bytes, 16), displayNumber);
        }
    }

    return xAuthorizationFor (XAuthorityFamily::local, hostName(), displayNumber);
}

void appendPadded (std::string& request, const std::string& field)
{
    request += field;
    // Fills up to a multiple of four: 18 bytes get 2 zeros, and 16 get none, thanks to the outer
    // remainder.
    request.append ((4 - field.size() % 4) % 4, '\0');
}

// The client's first message: its byte order, the protocol's version (11.0) and the authorization,
// each number in the byte order it names.
std::string setupRequest (const XAuthorization& authorization)
{
    const auto numberBytes = [] (uint16_t number) { return std::string (reinterpret_cast<const char*> (&number), 2); };

    std::string request;
    request += std::endian::native == std::endian::little ? 'l' : 'B';
    request += '\0';
    request += numberBytes (11) + numberBytes (0);
    // The lengths are those before padding; the server works out the padding itself. With the two
    // unused bytes after them, the fixed part comes to 12 bytes.
    request += numberBytes (static_cast<uint16_t> (authorization.name.size()));
    request += numberBytes (static_cast<uint16_t> (authorization.data.size()));
    request.append (2, '\0');
    appendPadded (request, authorization.name);
    appendPadded (request, authorization.data);
    return request;
}

Outcome sendAll (int descriptor, const std::string& bytes, Clock::time_point deadline)
{
    for (size_t sent = 0; sent < bytes.size();)
    {
        // MSG_NOSIGNAL turns a connection closed by the server into an error here; otherwise
        // SIGPIPE could end the process.
        const auto written = ::send (descriptor, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);

        if (written > 0)
            sent += static_cast<size_t> (written);
        else if (written < 0 && errno != EAGAIN && errno != EINTR)
            return Outcome::failed;
        else if (const auto ready = waitFor (descriptor, POLLOUT, deadline); ready != Outcome::done)
            return ready;
    }

    return Outcome::done;
}
} // namespace

DisplayAnswer displayAnswers (const std::string& displayName, std::chrono::milliseconds within)
{
    const auto endpoint = xServerEndpoint (displayName);

    if (! endpoint)
        return DisplayAnswer::notReached;

    // Set once for all the steps below. The name lookup for TCP does not watch it, but the time it
    // takes still counts.
    const auto deadline = Clock::now() + within;
    const auto connection = endpoint->local ? connectLocally (endpoint->displayNumber, deadline)
                                            : connectByTcp (endpoint->host, endpoint->displayNumber, deadline);

    if (connection.outcome != Outcome::done)
        return connection.outcome == Outcome::timedOut ? DisplayAnswer::doesNotAnswer : DisplayAnswer::notReached;

    const auto descriptor = connection.socket.get();
    auto outcome =
        sendAll (descriptor, setupRequest (authorizationFor (connection, endpoint->displayNumber)), deadline);

    if (outcome == Outcome::done)
        outcome = waitFor (descriptor, POLLIN, deadline);

    if (outcome == Outcome::timedOut)
        return DisplayAnswer::doesNotAnswer;

    // A closed connection also wakes the wait for input, but then recv returns 0: only a byte
    // really received counts as an answer.
    char firstByte = 0;
    return outcome == Outcome::done && ::recv (descriptor, &firstByte, 1, 0) == 1 ? DisplayAnswer::answers
                                                                                  : DisplayAnswer::notReached;
}
