// A window manager that does what a busy one does at a window's first map: it puts the window in a
// frame of its own at 0,0 and maps both at once, and only some time later (the delay, in
// milliseconds, its first argument) moves the frame to where the window asked to be. Until then the
// window's place on the screen is the unplaced frame's corner. The frame adds no border, so a window
// placed where it asked to be is exactly there.
//
// Once placed, a window goes where it or another client asks (a ConfigureRequest), where a pager or
// a tool asks (_NET_MOVERESIZE_WINDOW, as `wmctrl -e` sends it), and fills the screen while it is
// maximised (_NET_WM_STATE with _NET_WM_STATE_MAXIMIZED_VERT or _HORZ, as `wmctrl -b` sends it);
// restored, it goes back to where it was.
//
// After each such change the window is told its new place in root coordinates with a synthetic
// ConfigureNotify, as the second argument says, each a way ICCCM 4.1.5 allows:
//   always       after every change (the default);
//   moves-only   only where its size stayed as it was, which is all that ICCCM promises: a window
//                moved and resized at once gets only the real ConfigureNotify of its resize,
//                relative to its frame;
//   never        not at all.
//
// A window minimised (WM_CHANGE_STATE to IconicState, as XIconifyWindow and task bars send it) is
// unmapped with its frame and its WM_STATE made Iconic. Activated again (_NET_ACTIVE_WINDOW, as a
// task bar and `wmctrl -a` send it) or mapped by its client, it is mapped again, given the keyboard
// focus and its WM_STATE made Normal, in the order the third argument says: ICCCM and EWMH fix none.
//   state-first   WM_STATE first, then the focus (the default);
//   focus-first   the focus first, then WM_STATE.
//
// It prints "managing" once it has taken the screen over, and runs until its X server ends.
//   velkor_late_placing_window_manager DELAY_MS [always|moves-only|never] [state-first|focus-first]
#include "WindowManagerNotice.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <utility>
#include <sys/select.h>

namespace
{
using Clock = std::chrono::steady_clock;

enum class Notices
{
    always,
    movesOnly,
    never
};

enum class RestoreOrder
{
    stateFirst,
    focusFirst
};

struct Options
{
    Notices notices = Notices::always;
    RestoreOrder restoreOrder = RestoreOrder::stateFirst;
};

struct Place
{
    int x = 0, y = 0, width = 1, height = 1; // in root coordinates
};

struct Client
{
    ::Window frame = 0;
    Place place; // where the window is to be
    int shownWidth = 1, shownHeight = 1; // the window's size as it is now
    Clock::time_point placeAt {};
    bool placed = false;
    std::optional<Place> beforeMaximised;
    bool minimised = false;
    int ownUnmapsToCome = 0; // of the window, which are not its client's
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
    LatePlacingWindowManager (::Display* d, std::chrono::milliseconds placingDelay, Options chosen)
        : display (d),
          root (DefaultRootWindow (d)),
          delay (placingDelay),
          options (chosen)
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
            case ClientMessage: handleMessage (event.xclient); break;
            case UnmapNotify: unmanageIfGone (event.xunmap.window, false); break;
            case DestroyNotify: unmanageIfGone (event.xdestroywindow.window, true); break;
            default: break;
        }
    }

    void manage (::Window window)
    {
        if (clients.count (window) != 0)
        {
            restore (window, clients[window]);
            return;
        }

        XWindowAttributes attributes {};
        if (XGetWindowAttributes (display, window, &attributes) == 0)
            return;

        auto& client = clients[window];
        client = { 0,
                   { attributes.x, attributes.y, attributes.width, attributes.height },
                   attributes.width,
                   attributes.height,
                   Clock::now() + delay,
                   false,
                   std::nullopt };

        client.frame = XCreateSimpleWindow (display, root, 0, 0, (unsigned) client.shownWidth,
                                            (unsigned) client.shownHeight, 0, 0, 0);
        XSelectInput (display, client.frame, SubstructureRedirectMask | SubstructureNotifyMask);
        XAddToSaveSet (display, window);
        XReparentWindow (display, window, client.frame, 0, 0);
        XMapWindow (display, window);
        XMapWindow (display, client.frame);

        setState (window, NormalState);
        XFlush (display);
    }

    void setState (::Window window, long state)
    {
        const long items[] { state, 0 };
        XChangeProperty (display, window, atom ("WM_STATE"), atom ("WM_STATE"), 32, PropModeReplace,
                         reinterpret_cast<const unsigned char*> (items), 2);
    }

    void minimise (::Window window, Client& client)
    {
        if (client.minimised)
            return;

        client.minimised = true;
        ++client.ownUnmapsToCome;
        XUnmapWindow (display, window);
        XUnmapWindow (display, client.frame);
        setState (window, IconicState);
        XFlush (display);
    }

    void restore (::Window window, Client& client)
    {
        client.minimised = false;
        XMapWindow (display, window);
        XMapWindow (display, client.frame);

        if (options.restoreOrder == RestoreOrder::focusFirst)
            XSetInputFocus (display, window, RevertToPointerRoot, CurrentTime);

        setState (window, NormalState);

        if (options.restoreOrder == RestoreOrder::stateFirst)
            XSetInputFocus (display, window, RevertToPointerRoot, CurrentTime);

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
            client.place.x = request.x;
        if ((request.value_mask & CWY) != 0)
            client.place.y = request.y;
        if ((request.value_mask & CWWidth) != 0)
            client.place.width = request.width;
        if ((request.value_mask & CWHeight) != 0)
            client.place.height = request.height;

        // A placed frame follows at once; an unplaced one waits for its time, and goes where the
        // window last asked.
        if (client.placed)
        {
            place (request.window, client);
            return;
        }

        resizeWindow (request.window, client);
        XResizeWindow (display, client.frame, (unsigned) client.shownWidth, (unsigned) client.shownHeight);
        XFlush (display);
    }

    void handleMessage (const XClientMessageEvent& message)
    {
        const auto found = clients.find (message.window);

        if (found == clients.end() || message.format != 32)
            return;

        auto& client = found->second;
        const auto& data = message.data.l;

        if (message.message_type == atom ("WM_CHANGE_STATE") && data[0] == IconicState)
        {
            minimise (message.window, client);
        }
        else if (message.message_type == atom ("_NET_ACTIVE_WINDOW"))
        {
            if (client.minimised)
                restore (message.window, client);
            else
                XSetInputFocus (display, message.window, RevertToPointerRoot, CurrentTime);

            XFlush (display);
        }
        else if (message.message_type == atom ("_NET_MOVERESIZE_WINDOW"))
        {
            // Gravity in the low byte, then which of x, y, width and height are given (EWMH).
            const auto given = [&] (int bit) { return (data[0] & (1L << (8 + bit))) != 0; };

            if (given (0))
                client.place.x = (int) data[1];
            if (given (1))
                client.place.y = (int) data[2];
            if (given (2))
                client.place.width = (int) data[3];
            if (given (3))
                client.place.height = (int) data[4];

            place (message.window, client);
        }
        else if (message.message_type == atom ("_NET_WM_STATE"))
        {
            const auto maximising = [&] (long property)
            {
                return property != 0
                       && (property == (long) atom ("_NET_WM_STATE_MAXIMIZED_VERT")
                           || property == (long) atom ("_NET_WM_STATE_MAXIMIZED_HORZ"));
            };

            if (! maximising (data[1]) && ! maximising (data[2]))
                return;

            // 0 removes the state, 1 adds it, 2 toggles it.
            const auto maximise = data[0] == 1 || (data[0] == 2 && ! client.beforeMaximised.has_value());

            if (maximise && ! client.beforeMaximised.has_value())
            {
                client.beforeMaximised = client.place;
                client.place = { 0, 0, DisplayWidth (display, DefaultScreen (display)),
                                 DisplayHeight (display, DefaultScreen (display)) };
            }
            else if (! maximise && client.beforeMaximised.has_value())
            {
                client.place = *client.beforeMaximised;
                client.beforeMaximised.reset();
            }

            place (message.window, client);
        }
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
        const auto resized = resizeWindow (window, client);
        XMoveResizeWindow (display, client.frame, client.place.x, client.place.y, (unsigned) client.place.width,
                           (unsigned) client.place.height);

        if (options.notices == Notices::always || (options.notices == Notices::movesOnly && ! resized))
            velkor::test::tellWindowItsPlace (display, window, client.place.x, client.place.y, client.place.width,
                                              client.place.height);

        XSetInputFocus (display, window, RevertToPointerRoot, CurrentTime);
        XFlush (display);
    }

    // Gives the window the size it is to have; whether that changed it.
    bool resizeWindow (::Window window, Client& client)
    {
        if (client.shownWidth == client.place.width && client.shownHeight == client.place.height)
            return false;

        client.shownWidth = client.place.width;
        client.shownHeight = client.place.height;
        XResizeWindow (display, window, (unsigned) client.shownWidth, (unsigned) client.shownHeight);
        return true;
    }

    Atom atom (const char* name) const { return XInternAtom (display, name, False); }

    void unmanageIfGone (::Window window, bool destroyed)
    {
        const auto found = clients.find (window);

        if (found == clients.end())
            return;

        if (! destroyed && found->second.ownUnmapsToCome > 0)
        {
            --found->second.ownUnmapsToCome;
            return;
        }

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
    Options options;
    std::map<::Window, Client> clients;
};

// Each argument after the delay chooses one option, by its name.
bool choose (Options& options, const char* name)
{
    const std::pair<const char*, Notices> notices[] { { "always", Notices::always },
                                                      { "moves-only", Notices::movesOnly },
                                                      { "never", Notices::never } };
    const std::pair<const char*, RestoreOrder> orders[] { { "state-first", RestoreOrder::stateFirst },
                                                          { "focus-first", RestoreOrder::focusFirst } };

    for (const auto& [known, value] : notices)
    {
        if (std::strcmp (name, known) == 0)
        {
            options.notices = value;
            return true;
        }
    }

    for (const auto& [known, value] : orders)
    {
        if (std::strcmp (name, known) == 0)
        {
            options.restoreOrder = value;
            return true;
        }
    }

    return false;
}
} // namespace

int main (int argc, char** argv)
{
    Options options;
    auto understood = argc >= 2 && argc <= 4;

    for (int i = 2; understood && i < argc; ++i)
        understood = choose (options, argv[i]);

    if (! understood)
    {
        std::fprintf (stderr, "usage: %s DELAY_MS [always|moves-only|never] [state-first|focus-first]\n", argv[0]);
        return 2;
    }

    auto* display = XOpenDisplay (nullptr);

    if (display == nullptr)
    {
        std::fprintf (stderr, "no display\n");
        return 1;
    }

    XSetErrorHandler (onError);
    LatePlacingWindowManager manager (display, std::chrono::milliseconds (std::atoi (argv[1])), options);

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
