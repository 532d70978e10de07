/*
 * Brings up a private Xvfb server, then the test's own connection to it, then optionally a window
 * manager. Each stage is polled for up to 20 seconds and throws std::runtime_error on timeout,
 * because the next one depends on it: the display name comes from the number the server writes,
 * and the window manager's readiness is probed over the connection. Teardown runs the other way:
 * connection, window manager, server.
 */
#include "XvfbSession.h"

#include "WaitUntil.h"

#include "support/LogFiles.h"

#include <X11/Xatom.h>

#include <csignal>
#include <stdexcept>
#include <utility>

namespace velkor::test
{

namespace
{
    bool hasWindowManager (::Display* display)
    {
        // With only-if-exists set to True, the result is None as long as no client of this server
        // has created the atom.
        const auto check = XInternAtom (display, "_NET_SUPPORTING_WM_CHECK", True);

        if (check == None)
            return false;

        // A missing property still yields Success, with a count of 0, so the count has to be
        // checked as well.
        Atom type = None;
        int format = 0;
        unsigned long count = 0, remaining = 0;
        unsigned char* data = nullptr;
        const auto found = XGetWindowProperty (display, DefaultRootWindow (display), check, 0, 1, False, XA_WINDOW,
                                               &type, &format, &count, &remaining, &data)
                               == Success
                           && count == 1;
        if (data != nullptr)
            XFree (data);

        return found;
    }

    // Some client has selected SubstructureRedirect on the root window: only a window manager can.
    bool redirectsTheRootsChildren (::Display* display)
    {
        XWindowAttributes attributes {};
        return XGetWindowAttributes (display, DefaultRootWindow (display), &attributes) != 0
               && (attributes.all_event_masks & SubstructureRedirectMask) != 0;
    }
} // namespace

XvfbSession::XvfbSession (WindowManager manager, ScreenSize screenSize)
    : size (screenSize)
{
    // Windows come and go while tests look at them; Xlib's default handler would end the test run.
    XSetErrorHandler ([] (::Display*, XErrorEvent*) { return 0; });

    // The server chooses a free display number itself and writes it out once it is ready.
    const auto numberFile = home.path() / "display-number";
    // Descriptor 1 is the child's standard output, which is redirected to numberFile, so the
    // display number lands there. -noreset keeps the server from resetting when its last client
    // disconnects.
    server = std::make_unique<ChildProcess> (
        std::vector<std::string> { "/usr/bin/Xvfb", "-displayfd", "1", "-screen", "0",
                                   std::to_string (size.width) + "x" + std::to_string (size.height) + "x24",
                                   "-nolisten", "tcp", "-noreset" },
        childEnvironment(), "/dev/null", numberFile.string());

    // Waiting for the line end, not just for content, keeps a half-written number from being used:
    // "12" could otherwise be read as "1".
    if (! waitUntil ([&] { return readBytes (numberFile).find ('\n') != std::string::npos; },
                     std::chrono::seconds (20)))
        throw std::runtime_error ("Xvfb did not start");

    const auto number = readBytes (numberFile);
    // Content of "12" plus a line end gives ":12".
    name = std::string (":").append (number, 0, number.find ('\n'));

    ::Display* opened = nullptr;

    if (! waitUntil ([&] { return (opened = XOpenDisplay (name.c_str())) != nullptr; }, std::chrono::seconds (20)))
        throw std::runtime_error ("Xvfb did not answer on " + name);

    display = std::make_shared<XConnection> (opened);

    if (manager == WindowManager::openbox)
        startWindowManager();
}

Environment XvfbSession::childEnvironment() const
{
    auto environment = minimalEnvironment();
    environment["HOME"] = home.path().string();
    return environment;
}

void XvfbSession::startWindowManager()
{
    startWindowManager ({ "/usr/bin/openbox", "--sm-disable" }, childEnvironment(), true);
}

void XvfbSession::startWindowManager (const std::vector<std::string>& command, Environment environment, bool announces)
{
    environment["DISPLAY"] = name;
    windowManager = std::make_unique<ChildProcess> (command, environment);

    if (! waitUntil (
            [&] {
                return redirectsTheRootsChildren (display->get()) && (! announces || hasWindowManager (display->get()));
            },
            std::chrono::seconds (20)))
        throw std::runtime_error (command.front() + " did not start on " + name);
}

void XvfbSession::endServer()
{
    // Xlib's default reaction to a lost server connection is to exit the process, so the
    // connection must be gone before the server is.
    display->close();

    server->kill (SIGTERM);
    server->waitForExit (std::chrono::seconds (10));
}

XvfbSession::~XvfbSession()
{
    if (display != nullptr)
        display->close();

    // The window manager is a client of the server, so it is ended while the server still runs.
    windowManager.reset();
    server.reset();
}

} // namespace velkor::test
