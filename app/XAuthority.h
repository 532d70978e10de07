#pragma once

#include <string>

// The authorization that Xlib would send to an X server, from the user's authority file
// (XAUTHORITY, or ~/.Xauthority): the first MIT-MAGIC-COOKIE-1 entry for this address (or for any,
// FamilyWild) and this display number (or any). Sent with a connection's setup, it spares a server
// that wants one a refused client in its log.
struct XAuthorization
{
    std::string name; // empty when there is none: the server is then asked without one
    std::string data;
};

// The address families of the authority file's entries.
enum class XAuthorityFamily : unsigned short
{
    internet = 0,
    internet6 = 6,
    local = 256, // the address is the host's name
    wild = 65535,
};

XAuthorization xAuthorizationFor (XAuthorityFamily family, const std::string& address, int displayNumber);
