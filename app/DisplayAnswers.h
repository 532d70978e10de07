#pragma once

#include <chrono>
#include <string>

// Whether the X server of a display answers a client at all. Xlib waits for ever on a server that
// takes the connection and never answers (a hung server, a dead forwarded display), and with it
// whatever opened the connection; this asks first, within a bound, without an X library: it
// connects as Xlib would (XServerEndpoint), sends the connection's setup request (X11 protocol,
// "Connection Setup", with the authorization Xlib would send) and waits for the first byte of the
// reply. A refusal is an answer too: the server is there, and Xlib will say what it said.
enum class DisplayAnswer
{
    answers,
    doesNotAnswer, // connected, or still connecting, and nothing came back in time
    notReached, // no server there, or a name not read here: the caller's X library finds out itself
};

DisplayAnswer displayAnswers (const std::string& displayName, std::chrono::milliseconds within);
