/*
 * Reads windows and their properties from an X server and drives them with fake input and window
 * manager requests. Methods take the display from the shared connection when they are called and
 * do not keep it, so a probe that outlives its server throws instead of using a closed display.
 * Property reads come down to two helpers, one for 32-bit items and one for text, and the search
 * for a process's windows combines these with a walk of the window tree. Queries wait for the
 * server's reply, but input and requests are mostly just flushed, so a caller has to wait for
 * their effect itself.
 */
#include "XProbe.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <initializer_list>
#include <thread>

namespace velkor::test
{

namespace
{
    // Visits the windows below parent; visit returns whether to look below the window it was given.
    void forEachWindowBelow (::Display* display, ::Window parent, const std::function<bool (::Window)>& visit)
    {
        ::Window root = 0, parentOfParent = 0, *children = nullptr;
        unsigned int count = 0;

        // A zero status means no list of children was handed out, so there is nothing to free on
        // this path.
        if (XQueryTree (display, parent, &root, &parentOfParent, &children, &count) == 0)
            return;

        // XQueryTree lists children from the bottom of the stack to the top, so windows are
        // visited in that order, each before those inside it.
        for (unsigned int i = 0; i < count; ++i)
            if (visit (children[i]))
                forEachWindowBelow (display, children[i], visit);

        // The list is the caller's to free, and null where the window has no children. It is still
        // read between the recursive calls, so it can go only after the loop.
        if (children != nullptr)
            XFree (children);
    }

    // A fixed pause between steps of fake input, to give programs time to take in one step before
    // the next. It confirms nothing, and callers flush first: a request still in Xlib's buffer
    // would sit out the pause unsent.
    void settle()
    {
        std::this_thread::sleep_for (std::chrono::milliseconds (30));
    }
} // namespace

std::ostream& operator<< (std::ostream& stream, const ScreenRect& rect)
{
    return stream << rect.width << "x" << rect.height << " at (" << rect.x << ", " << rect.y << ")";
}

// Gives the first item only. A property that is absent, empty or not a CARDINAL gives no value,
// which keeps it apart from a property that holds 0.
std::optional<unsigned long> XProbe::cardinalProperty (::Window window, const char* name) const
{
    const auto items = items32 (window, name, XA_CARDINAL);
    return items.empty() ? std::nullopt : std::optional<unsigned long> (static_cast<unsigned long> (items.front()));
}

std::string XProbe::textProperty (::Window window, const char* property, Atom requiredType) const
{
    auto* const display = connection->get();
    // True means look up only: a name the server does not know gives None and is not created, and
    // the text then stays empty.
    const auto atom = XInternAtom (display, property, True);
    Atom type = None;
    int format = 0;
    unsigned long items = 0, remaining = 0;
    unsigned char* data = nullptr;
    std::string text;

    // The length counts 32-bit units, so at most 16384 bytes are read and a longer text is cut
    // there. When the property has another type, the call still succeeds and reports the actual
    // type with no items, hence the checks on type and format after Success. The text is copied by
    // its count, so zero bytes inside it are kept.
    if (atom != None
        && XGetWindowProperty (display, window, atom, 0, 4096, False, requiredType, &type, &format, &items, &remaining,
                               &data)
               == Success
        && type == requiredType && format == 8 && data != nullptr)
        text.assign (reinterpret_cast<const char*> (data), items);

    // Outside the condition above, because Xlib may have allocated data even when the type or
    // format was not the one wanted.
    if (data != nullptr)
        XFree (data);

    return text;
}

std::string XProbe::rootWindowText (const char* property) const
{
    auto* const display = connection->get();
    return textProperty (DefaultRootWindow (display), property, XA_STRING);
}

std::string XProbe::utf8Text (::Window window, const char* property) const
{
    auto* const display = connection->get();
    // Created if missing, unlike the property's own name: None has the same value as
    // AnyPropertyType, so a failed lookup would ask for a property of any type.
    return textProperty (window, property, XInternAtom (display, "UTF8_STRING", False));
}

std::vector<::Window> XProbe::windowsOfProcess (pid_t pid) const
{
    auto* const display = connection->get();
    std::vector<::Window> found;
    // Other clients' requests are held back until the ungrab, so a window cannot vanish between
    // being listed and being read. The calls made during the walk use this same connection and are
    // not held back.
    XGrabServer (display); // a still tree while it is walked
    forEachWindowBelow (display, DefaultRootWindow (display),
                        [&] (::Window window)
                        {
                            // A window without the property compares unequal to every pid and is
                            // looked into. With a frame that has no pid around a client of pid
                            // 500, the frame is entered, the client is collected, and the walk
                            // stops there.
                            const auto owner = cardinalProperty (window, "_NET_WM_PID");

                            // A titled window: the framework's drop-shadow windows (real windows under Wine) have none.
                            if (owner == static_cast<unsigned long> (pid) && isViewable (window)
                                && ! title (window).empty())
                                found.push_back (window);

                            // Below a client's own window are only its inner windows (Wine makes some), not top levels.
                            return ! owner.has_value();
                        });
    XUngrabServer (display);
    // Sends the ungrab and waits until the server has handled it; left in the buffer, it would
    // keep the other clients frozen.
    XSync (display, False);
    return found;
}

std::string XProbe::title (::Window window) const
{
    auto* const display = connection->get();
    XTextProperty name {};
    std::string text;

    // As window managers do: _NET_WM_NAME (UTF-8) where the window sets it (Wine does), else WM_NAME.
    const auto hasNetName = XGetTextProperty (display, window, &name, XInternAtom (display, "_NET_WM_NAME", False)) != 0
                            && name.value != nullptr;

    // The fallback is tried only when the first read gave no value, so a single buffer is held in
    // name, whichever property it came from.
    if (hasNetName || (XGetWMName (display, window, &name) != 0 && name.value != nullptr))
    {
        char** list = nullptr;
        int count = 0;

        // A negative result is a failure, while a positive one counts characters that could not be
        // converted. Comparing with >= Success therefore keeps a title that was converted only in
        // part.
        if (Xutf8TextPropertyToTextList (display, &name, &list, &count) >= Success && count > 0)
            text = list[0];

        if (list != nullptr)
            XFreeStringList (list);

        // The property's value is a separate allocation from the converted list, so both are
        // freed.
        XFree (name.value);
    }

    return text;
}

bool XProbe::isViewable (::Window window) const
{
    auto* const display = connection->get();
    XWindowAttributes attributes {};
    // IsViewable also requires every ancestor to be mapped: a mapped window inside an unmapped
    // frame does not count.
    return XGetWindowAttributes (display, window, &attributes) != 0 && attributes.map_state == IsViewable;
}

bool XProbe::atomExists (const char* name) const
{
    auto* const display = connection->get();
    return XInternAtom (display, name, True) != None;
}

std::vector<std::string> XProbe::atomNames (::Window window, const char* property) const
{
    auto* const display = connection->get();
    std::vector<std::string> names;

    for (auto atom : items32 (window, property))
    {
        auto* name = XGetAtomName (display, static_cast<Atom> (atom));
        // An atom without a name still adds an empty entry, so positions match those in the
        // property.
        names.emplace_back (name != nullptr ? name : "");

        if (name != nullptr)
            XFree (name);
    }

    return names;
}

// Reads at most 1024 items; later ones are left out. A missing property reports format 0 and so
// gives an empty list.
std::vector<long> XProbe::items32 (::Window window, const char* property, Atom requiredType) const
{
    auto* const display = connection->get();
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    std::vector<long> items;

    // Xlib hands 32-bit items out as longs; a property of another type than the one required gives none.
    if (XGetWindowProperty (display, window, XInternAtom (display, property, False), 0, 1024, False, requiredType,
                            &type, &format, &count, &remaining, &data)
            == Success
        && format == 32)
    {
        // With a type mismatch the format can still be 32, but the count is then 0 and nothing is
        // copied.
        const auto* first = reinterpret_cast<const long*> (data);
        items.assign (first, first + count);
    }

    if (data != nullptr)
        XFree (data);

    return items;
}

std::optional<ScreenRect> XProbe::workArea() const
{
    auto* const display = connection->get();
    const auto areas = items32 (DefaultRootWindow (display), "_NET_WORKAREA", XA_CARDINAL);
    // Where no current desktop is published, the first one is assumed.
    const auto desktop =
        static_cast<size_t> (cardinalProperty (DefaultRootWindow (display), "_NET_CURRENT_DESKTOP").value_or (0));

    // Each desktop takes four items. Desktop 1 needs at least 8 of them, and its rectangle starts
    // at index 4.
    if (areas.size() < 4 * (desktop + 1))
        return std::nullopt;

    const auto* area = &areas[4 * desktop];
    return ScreenRect { static_cast<int> (area[0]), static_cast<int> (area[1]), static_cast<int> (area[2]),
                        static_cast<int> (area[3]) };
}

void XProbe::setWorkArea (const ScreenRect& area) const
{
    auto* const display = connection->get();
    // Format 32 makes Xlib read an array of longs, even where a long is 64 bits wide, so the ints
    // are widened here.
    const long items[] { area.x, area.y, area.width, area.height };
    XChangeProperty (display, DefaultRootWindow (display), XInternAtom (display, "_NET_WORKAREA", False), XA_CARDINAL,
                     32, PropModeReplace, reinterpret_cast<const unsigned char*> (items), 4);
    XFlush (display);
}

ScreenCapture XProbe::capture (const ScreenRect& area) const
{
    auto* const display = connection->get();
    ScreenCapture capture;
    // Read from the root window, so the image holds what is on screen there, whichever window drew
    // it. The area must lie within the screen.
    auto* image =
        XGetImage (display, DefaultRootWindow (display), area.x, area.y, static_cast<unsigned int> (area.width),
                   static_cast<unsigned int> (area.height), AllPlanes, ZPixmap);
    // A failed read gives a capture of size 0 by 0 without pixels.
    if (image == nullptr)
        return capture;

    capture.width = area.width;
    capture.height = area.height;
    capture.pixels.reserve (static_cast<size_t> (area.width * area.height));

    // Pixel (x, y) ends up at index y * width + x: in a capture 3 wide, (2, 1) is at 5. The mask
    // drops whatever is above the low 24 bits, so 0xff123456 is stored as 0x123456.
    for (int y = 0; y < area.height; ++y)
        for (int x = 0; x < area.width; ++x)
            capture.pixels.push_back (static_cast<uint32_t> (XGetPixel (image, x, y) & 0xffffff));

    // Frees the pixel data along with the image.
    XDestroyImage (image);
    return capture;
}

ScreenRect XProbe::boundsOnScreen (::Window window) const
{
    auto* const display = connection->get();
    XWindowAttributes attributes {};
    ScreenRect bounds;
    ::Window child = 0;

    if (XGetWindowAttributes (display, window, &attributes) != 0)
    {
        // The attributes give a position relative to the parent, which may be a window manager's
        // frame, so the window's own origin is translated to the root. A client at (4, 24) in a
        // borderless frame at (100, 50) gives (104, 74).
        XTranslateCoordinates (display, window, DefaultRootWindow (display), 0, 0, &bounds.x, &bounds.y, &child);
        bounds.width = attributes.width;
        bounds.height = attributes.height;
    }

    // All zeros when the attributes could not be read.
    return bounds;
}

ScreenRect XProbe::frameOnScreen (::Window window) const
{
    auto* const display = connection->get();
    const auto root = DefaultRootWindow (display);
    auto topLevel = window;

    for (;;)
    {
        ::Window rootOfTree = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;

        if (XQueryTree (display, topLevel, &rootOfTree, &parent, &children, &count) == 0)
            return {};

        if (children != nullptr)
            XFree (children);

        // Stops at the root's own child. The parent is 0 only when the window asked about is
        // itself a root.
        if (parent == root || parent == 0)
            break;

        topLevel = parent;
    }

    ::Window rootOfTree = 0;
    int x = 0, y = 0;
    unsigned int width = 0, height = 0, border = 0, depth = 0;

    if (XGetGeometry (display, topLevel, &rootOfTree, &x, &y, &width, &height, &border, &depth) == 0)
        return {};

    // X reports the outer corner but a size without the border, which is added on both sides: a
    // width of 200 with a border of 2 gives 204. The position is relative to the root, since the
    // climb ended at its child.
    return { x, y, static_cast<int> (width + 2 * border), static_cast<int> (height + 2 * border) };
}

bool XProbe::holdsKeyboardFocus (::Window window) const
{
    auto* const display = connection->get();
    ::Window focus = 0;
    int revertTo = 0;
    XGetInputFocus (display, &focus, &revertTo);

    // Climbs from the focused window towards the root until it meets the window asked about. No
    // focus (0) and PointerRoot are special values, not windows, and cannot be looked up in the
    // tree.
    while (focus != 0 && focus != PointerRoot && focus != window)
    {
        ::Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;

        if (XQueryTree (display, focus, &root, &parent, &children, &count) == 0)
            return false;

        if (children != nullptr)
            XFree (children);

        focus = parent == root ? 0 : parent;
    }

    return focus == window;
}

void XProbe::moveTo (int x, int y) const
{
    auto* const display = connection->get();
    // Screen -1 is the one the pointer is on. The last argument is a delay in milliseconds, and
    // CurrentTime, being 0, means none.
    XTestFakeMotionEvent (display, -1, x, y, CurrentTime);
    XFlush (display);
    settle();
}

void XProbe::click (int x, int y) const
{
    auto* const display = connection->get();
    // The pointer is moved and given its pause first, because a button event goes to wherever the
    // pointer is.
    moveTo (x, y);
    XTestFakeButtonEvent (display, Button1, True, CurrentTime);
    XFlush (display);
    settle();
    XTestFakeButtonEvent (display, Button1, False, CurrentTime);
    // No pause follows the release, so the click may not have been handled when this returns.
    XFlush (display);
}

void XProbe::drag (int fromX, int fromY, int toX, int toY) const
{
    auto* const display = connection->get();
    XTestFakeMotionEvent (display, -1, fromX, fromY, CurrentTime);
    XFlush (display);
    settle();
    XTestFakeButtonEvent (display, Button1, True, CurrentTime);
    XFlush (display);

    // Moves in ten steps, so that the program sees a drag under way and not a single jump.
    // Multiplying before dividing makes the last step land exactly on the target: over a distance
    // of 25, step 1 moves 2 and step 10 moves 25. With the pauses before and after the loop, a
    // drag takes at least 360 ms.
    for (int step = 1; step <= 10; ++step)
    {
        settle();
        XTestFakeMotionEvent (display, -1, fromX + (toX - fromX) * step / 10, fromY + (toY - fromY) * step / 10,
                              CurrentTime);
        XFlush (display);
    }

    // Lets the final position be handled before the button goes up.
    settle();
    XTestFakeButtonEvent (display, Button1, False, CurrentTime);
    XFlush (display);
}

void XProbe::pressChord (const std::vector<unsigned long>& keySyms) const
{
    auto* const display = connection->get();
    // Keys go down in the order given and come up in reverse, so modifiers belong first: Control
    // then Q gives Control down, Q down, Q up, Control up. A key symbol is turned into its key
    // alone, so one that needs Shift must have Shift in the list.
    for (auto keySym : keySyms)
        XTestFakeKeyEvent (display, XKeysymToKeycode (display, keySym), True, CurrentTime);

    XFlush (display);
    settle();

    for (auto it = keySyms.rbegin(); it != keySyms.rend(); ++it)
        XTestFakeKeyEvent (display, XKeysymToKeycode (display, *it), False, CurrentTime);

    XFlush (display);
}

void XProbe::focus (::Window window) const
{
    auto* const display = connection->get();
    // X accepts only a viewable window here. The sync after it means the server has handled the
    // request by the time this returns.
    XSetInputFocus (display, window, RevertToParent, CurrentTime);
    XSync (display, False);
}

namespace
{
    // Sends a 32-bit client message about a window to a recipient (the window, or the root for the
    // window manager).
    void sendClientMessage (::Display* display, ::Window about, ::Window recipient, long eventMask, const char* type,
                            std::initializer_list<long> items)
    {
        // Zeroed, so items the caller leaves out are sent as 0. The message has room for five
        // longs, which is the most that items may hold.
        XEvent event {};
        event.xclient.type = ClientMessage;
        event.xclient.window = about;
        event.xclient.message_type = XInternAtom (display, type, False);
        event.xclient.format = 32;
        std::copy (items.begin(), items.end(), event.xclient.data.l);
        XSendEvent (display, recipient, False, eventMask, &event);
        XFlush (display);
    }
} // namespace

void XProbe::requestClose (::Window window) const
{
    auto* const display = connection->get();
    // With no event mask, the server delivers the event to the client that created the window.
    // This only asks: the program decides whether the window closes.
    sendClientMessage (display, window, window, NoEventMask, "WM_PROTOCOLS",
                       { static_cast<long> (XInternAtom (display, "WM_DELETE_WINDOW", False)), CurrentTime });
}

void XProbe::requestCloseThroughWindowManager (::Window window) const
{
    // The message goes to the root, although it is about the window, with the masks a window
    // manager selects there. The other requests to the window manager below take the same way.
    auto* const display = connection->get();
    // The second item says the request comes from a pager or a tool, as wmctrl's does.
    sendClientMessage (display, window, DefaultRootWindow (display), SubstructureRedirectMask | SubstructureNotifyMask,
                       "_NET_CLOSE_WINDOW", { CurrentTime, 2 });
}

void XProbe::moveAndResizeThroughWindowManager (::Window window, const ScreenRect& place) const
{
    auto* const display = connection->get();
    // Static gravity, all four of x, y, width and height given, from a pager or a tool: as `wmctrl -e
    // 10,...` sends it.
    constexpr long staticGravityAllGivenFromATool = 10 | (0xf << 8) | (2 << 12);
    // The first item comes to 0x2f0a: gravity in the low byte, a bit for each of the four values
    // given, then the source. With static gravity, x and y place the client window itself, not its
    // frame.
    sendClientMessage (display, window, DefaultRootWindow (display), SubstructureRedirectMask | SubstructureNotifyMask,
                       "_NET_MOVERESIZE_WINDOW",
                       { staticGravityAllGivenFromATool, place.x, place.y, place.width, place.height });
}

void XProbe::maximiseThroughWindowManager (::Window window, bool maximised) const
{
    auto* const display = connection->get();
    // Atoms travel as longs in the message, and the names are created if the server does not know
    // them yet.
    const auto state = [&] (const char* name) { return static_cast<long> (XInternAtom (display, name, False)); };
    // Added (1) or removed (0), by a pager or a tool (2), as `wmctrl -b add,maximized_vert,maximized_horz` does.
    sendClientMessage (
        display, window, DefaultRootWindow (display), SubstructureRedirectMask | SubstructureNotifyMask,
        "_NET_WM_STATE",
        { maximised ? 1L : 0L, state ("_NET_WM_STATE_MAXIMIZED_VERT"), state ("_NET_WM_STATE_MAXIMIZED_HORZ"), 2 });
}

void XProbe::minimiseThroughWindowManager (::Window window) const
{
    auto* const display = connection->get();
    // ICCCM 4.1.4's request, as XIconifyWindow and task bars send it.
    sendClientMessage (display, window, DefaultRootWindow (display), SubstructureRedirectMask | SubstructureNotifyMask,
                       "WM_CHANGE_STATE", { IconicState });
}

void XProbe::activateThroughWindowManager (::Window window) const
{
    // The final 0 says that the sender has no active window of its own.
    auto* const display = connection->get();
    // From a pager or a tool (2), as a task bar and `wmctrl -a` send it.
    sendClientMessage (display, window, DefaultRootWindow (display), SubstructureRedirectMask | SubstructureNotifyMask,
                       "_NET_ACTIVE_WINDOW", { 2, CurrentTime, 0 });
}

void XProbe::moveAndResize (::Window window, const ScreenRect& place) const
{
    auto* const display = connection->get();
    // Width and height must be above zero: X rejects a zero size, and a negative one would turn
    // into a huge unsigned number.
    XMoveResizeWindow (display, window, place.x, place.y, static_cast<unsigned> (place.width),
                       static_cast<unsigned> (place.height));
    XFlush (display);
}

void XProbe::nudgeWindowManager() const
{
    nudge (DefaultRootWindow (connection->get()));
}

void XProbe::nudge (::Window window) const
{
    auto* const display = connection->get();
    // One byte, to match the format of 8 given below.
    const unsigned char value = 1;
    // The server reports a property change even when the new value equals the old, so repeated
    // nudges each produce an event for clients that watch the window's properties. Replacing, not
    // appending, keeps the property at one byte.
    XChangeProperty (display, window, XInternAtom (display, "VELKOR_TEST_NUDGE", False), XA_CARDINAL, 8,
                     PropModeReplace, &value, 1);
    // Without the flush the nudge could stay in this process's buffer and wake nobody.
    XFlush (display);
}

} // namespace velkor::test
