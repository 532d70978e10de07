// A window manager that does what a busy one does at a window's first map: it puts the window in a
// frame of its own at 0,0 and maps both at once, and only some time later (the delay, in
// milliseconds, its one argument) moves the frame to where the window asked to be, telling the
// window its new place in root coordinates with a synthetic ConfigureNotify (ICCCM 4.1.5). Until
// then the window's place on the screen is the unplaced frame's corner. The frame adds no border, so
// a window placed where it asked to be is exactly there.
//
// It prints "managing" once it has taken the screen over, and runs until its X server ends.
//   velkor_late_placing_window_manager DELAY_MS
#include "WindowManagerNotice.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sys/select.h>

namespace
{
using Clock = std::chrono::steady_clock;

struct Client
{
    ::Window frame = 0;
    int x = 0, y = 0, width = 1, height = 1; // where the window asked to be, in root coordinates
    Clock::time_point placeAt {};
    bool placed = false;
};

bool anotherManagerRuns = false;

int onError (::Display*, XErrorEvent* error)
{
    // A BadAccess on selecting the root's redirect means another window manager has it; windows that
    // go while they are handled give other errors, which change nothing.
    if (error->error_code == BadAccess)
        anotherManagerRuns = true;

    return 0;
}

class LatePlacingWindowManager
{
public:
    LatePlacingWindowManager (::Display* d, std::chrono::milliseconds placingDelay)
        : display (d),
          root (DefaultRootWindow (d)),
          delay (placingDelay)
    {
    }

    bool takeOver()
    {
        XSelectInput (display, root, SubstructureRedirectMask | SubstructureNotifyMask);
        XSync (display, False);
        return ! anotherManagerRuns;
    }

    void run()
    {
        const auto connection = ConnectionNumber (display);

        for (;;)
        {
            while (XPending (display) > 0)
            {
                XEvent event;
                XNextEvent (display, &event);
                handle (event);
            }

            placeThoseDue();

            fd_set readable;
            FD_ZERO (&readable);
            FD_SET (connection, &readable);
            timeval wait { 0, 5000 };

            // Xlib's own handler ends this process once the server has gone.
            select (connection + 1, &readable, nullptr, nullptr, &wait);
        }
    }

private:
    void handle (const XEvent& event)
    {
        switch (event.type)
        {
            case MapRequest: manage (event.xmaprequest.window); break;
            case ConfigureRequest: configure (event.xconfigurerequest); break;
            case UnmapNotify: unmanageIfGone (event.xunmap.window, false); break;
            case DestroyNotify: unmanageIfGone (event.xdestroywindow.window, true); break;
            default: break;
        }
    }

    void manage (::Window window)
    {
        if (clients.count (window) != 0)
        {
            XMapWindow (display, clients[window].frame);
            XMapWindow (display, window);
            return;
        }

        XWindowAttributes attributes {};
        if (XGetWindowAttributes (display, window, &attributes) == 0)
            return;

        auto& client = clients[window];
        client = { 0, attributes.x, attributes.y, attributes.width, attributes.height, Clock::now() + delay, false };

        client.frame =
            XCreateSimpleWindow (display, root, 0, 0, (unsigned) client.width, (unsigned) client.height, 0, 0, 0);
        XSelectInput (display, client.frame, SubstructureRedirectMask | SubstructureNotifyMask);
        XAddToSaveSet (display, window);
        XReparentWindow (display, window, client.frame, 0, 0);
        XMapWindow (display, window);
        XMapWindow (display, client.frame);

        const long normalState[] { 1 /* NormalState */, 0 };
        const auto wmState = XInternAtom (display, "WM_STATE", False);
        XChangeProperty (display, window, wmState, wmState, 32, PropModeReplace,
                         reinterpret_cast<const unsigned char*> (normalState), 2);
        XFlush (display);
    }

    void configure (const XConfigureRequestEvent& request)
    {
        const auto found = clients.find (request.window);

        if (found == clients.end())
        {
            // Not a window of ours (not mapped yet): as it asked.
            XWindowChanges changes { request.x,     request.y,     request.width, request.height, request.border_width,
                                     request.above, request.detail };
            XConfigureWindow (display, request.window, (unsigned) request.value_mask, &changes);
            return;
        }

        auto& client = found->second;

        if ((request.value_mask & CWX) != 0)
            client.x = request.x;
        if ((request.value_mask & CWY) != 0)
            client.y = request.y;
        if ((request.value_mask & CWWidth) != 0)
            client.width = request.width;
        if ((request.value_mask & CWHeight) != 0)
            client.height = request.height;

        XResizeWindow (display, request.window, (unsigned) client.width, (unsigned) client.height);

        // A placed frame follows at once; an unplaced one waits for its time, and goes where the
        // window last asked.
        if (client.placed)
            place (request.window, client);
        else
            XResizeWindow (display, client.frame, (unsigned) client.width, (unsigned) client.height);

        XFlush (display);
    }

    void placeThoseDue()
    {
        const auto now = Clock::now();

        for (auto& [window, client] : clients)
            if (! client.placed && client.placeAt <= now)
                place (window, client);
    }

    void place (::Window window, Client& client)
    {
        client.placed = true;
        XMoveResizeWindow (display, client.frame, client.x, client.y, (unsigned) client.width,
                           (unsigned) client.height);

        velkor::test::tellWindowItsPlace (display, window, client.x, client.y, client.width, client.height);
        XSetInputFocus (display, window, RevertToPointerRoot, CurrentTime);
        XFlush (display);
    }

    void unmanageIfGone (::Window window, bool destroyed)
    {
        const auto found = clients.find (window);

        if (found == clients.end())
            return;

        if (! destroyed)
        {
            XUnmapWindow (display, found->second.frame);
            XFlush (display);
            return;
        }

        XDestroyWindow (display, found->second.frame);
        clients.erase (found);
        XFlush (display);
    }

    ::Display* display;
    ::Window root;
    std::chrono::milliseconds delay;
    std::map<::Window, Client> clients;
};
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: %s DELAY_MS\n", argv[0]);
        return 2;
    }

    auto* display = XOpenDisplay (nullptr);

    if (display == nullptr)
    {
        std::fprintf (stderr, "no display\n");
        return 1;
    }

    XSetErrorHandler (onError);
    LatePlacingWindowManager manager (display, std::chrono::milliseconds (std::atoi (argv[1])));

    if (! manager.takeOver())
    {
        std::fprintf (stderr, "another window manager runs\n");
        return 1;
    }

    std::puts ("managing");
    std::fflush (stdout);
    manager.run();
    return 0;
}
