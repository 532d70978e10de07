/*
 * Stands in for a hung X server with a bare Unix socket at a display's usual path. The constructor
 * takes the first number from 64000 to 64998 that it can bind and listen on, connectionsMade
 * accepts whoever waits, and the destructor closes everything and removes the socket file.
 */
#include "UnansweredDisplay.h"

#include <cstring>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace velkor::test
{

UnansweredDisplay::UnansweredDisplay()
{
    ::mkdir ("/tmp/.X11-unix", 01777);

    for (int number = 64000; number < 64999 && listener < 0; ++number)
    {
        const auto path = std::string ("/tmp/.X11-unix/X").append (std::to_string (number));
        const auto candidate = ::socket (AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);

        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        std::strncpy (address.sun_path, path.c_str(), sizeof (address.sun_path) - 1);

        // Binding fails where a socket file already exists, so a display number in use is passed
        // over.
        if (::bind (candidate, reinterpret_cast<sockaddr*> (&address), sizeof (address)) == 0
            && ::listen (candidate, 16) == 0)
        {
            listener = candidate;
            socketPath = path;
            displayName = std::string (":").append (std::to_string (number));
        }
        else
        {
            ::close (candidate);
        }
    }

    if (listener < 0)
        throw std::runtime_error ("no free display socket to listen on");
}

UnansweredDisplay::~UnansweredDisplay()
{
    for (const auto connection : accepted)
        ::close (connection);

    ::close (listener);
    ::unlink (socketPath.c_str());
}

int UnansweredDisplay::connectionsMade()
{
    // The listener does not block, so accept4 fails once no client waits, which ends the loop.
    for (int connection; (connection = ::accept4 (listener, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;)
        accepted.push_back (connection);

    return static_cast<int> (accepted.size());
}

} // namespace velkor::test
