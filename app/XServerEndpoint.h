#pragma once

#include <optional>
#include <string>

// Where the X server of a display listens, read from the display's name as Xlib reads it:
// "[protocol/][host]:number[.screen]". A name without a host (or with "unix", or the protocol
// "unix" or "local") is the local server, on its Unix socket /tmp/.X11-unix/X<number> (on Linux
// also in the abstract namespace, which Xlib tries first); one with a host, the server on TCP port
// 6000 + number there.
struct XServerEndpoint
{
    bool local = true;
    std::string host; // when not local: a name or a numeric address
    int displayNumber = 0;
};

// Nothing for a name of another form (a DECnet name, a socket's own path, an unknown protocol).
std::optional<XServerEndpoint> xServerEndpoint (const std::string& displayName);
