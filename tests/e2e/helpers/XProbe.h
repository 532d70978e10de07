#pragma once

#include "XConnection.h"

#include <X11/Xlib.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <sys/types.h>
#include <vector>

namespace velkor::test
{

struct ScreenRect
{
    int x = 0, y = 0, width = 0, height = 0;
    bool operator== (const ScreenRect&) const = default;
};

std::ostream& operator<< (std::ostream&, const ScreenRect&);

// The pixels of a part of the screen, 0xRRGGBB, row by row.
struct ScreenCapture
{
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    bool operator== (const ScreenCapture&) const = default;
};

// Reading windows the way a user's desktop sees them, and acting on them as a user would, through a
// connection it shares with the session that made it (and that closes it when its server ends).
class XProbe final
{
public:
    explicit XProbe (std::shared_ptr<const XConnection> shared)
        : connection (std::move (shared))
    {
    }

    // The process's windows as a user sees them: viewable, titled, carrying its id (_NET_WM_PID), at
    // any depth below the root (a window manager's frames come between) but not inside another client.
    std::vector<::Window> windowsOfProcess (pid_t pid) const;

    // The title as a window manager reads it, in UTF-8: _NET_WM_NAME where set, else WM_NAME in
    // whatever encoding it has. Needs a UTF-8 character locale in this process.
    std::string title (::Window window) const;

    bool isViewable (::Window window) const;

    // Whether the X server sends the keyboard to this window or one inside it.
    bool holdsKeyboardFocus (::Window window) const;

    // Whether the server knows an atom of this name (asking does not create it).
    bool atomExists (const char* name) const;

    // The names in a window's property that lists atoms (WM_PROTOCOLS, _NET_WM_STATE), in order.
    std::vector<std::string> atomNames (::Window window, const char* property) const;

    // The root window's text property (STRING) of this name; empty where it has none.
    std::string rootWindowText (const char* property) const;

    // A window's UTF8_STRING property of this name (_NET_WM_NAME), as it is; empty where it has none.
    std::string utf8Text (::Window window, const char* property) const;

    // The items of a window's 32-bit property (_NET_FRAME_EXTENTS, _MOTIF_WM_HINTS), of any type or
    // only of the one required; empty when the window does not have it.
    std::vector<long> items32 (::Window window, const char* property, Atom requiredType = AnyPropertyType) const;
    ScreenCapture capture (const ScreenRect& area) const;

    // What the window manager leaves windows of the screen on the current desktop, its panels aside
    // (EWMH's _NET_WORKAREA, one rectangle a desktop, and _NET_CURRENT_DESKTOP); none where it says none.
    std::optional<ScreenRect> workArea() const;

    // Publishes a work area for every desktop, as a window manager does when a panel moves.
    void setWorkArea (const ScreenRect& area) const;
    ScreenRect boundsOnScreen (::Window window) const;

    // The outer edges of what a window manager put round the window (its frame, borders included):
    // the window's ancestor that is the root's child. The window itself where it is not framed.
    ScreenRect frameOnScreen (::Window window) const;

    // Moves the pointer there, as a mouse user does before clicking or to get it out of the way.
    void moveTo (int x, int y) const;
    void click (int x, int y) const;
    void drag (int fromX, int fromY, int toX, int toY) const;
    void pressChord (const std::vector<unsigned long>& keySyms) const;
    void focus (::Window window) const;
    void requestClose (::Window window) const;

    // Asks the window manager to close the window (_NET_CLOSE_WINDOW), as its close button and
    // `wmctrl -c` do; the window manager then does what it does with that window.
    void requestCloseThroughWindowManager (::Window window) const;

    // Asks the window manager to move and resize the window (_NET_MOVERESIZE_WINDOW), or to maximise
    // or restore it (_NET_WM_STATE), as a pager or `wmctrl` does.
    void moveAndResizeThroughWindowManager (::Window window, const ScreenRect& place) const;
    void maximiseThroughWindowManager (::Window window, bool maximised) const;

    // Asks the window manager to minimise the window (WM_CHANGE_STATE), or to bring it back and give
    // it the focus (_NET_ACTIVE_WINDOW), as a task bar does.
    void minimiseThroughWindowManager (::Window window) const;
    void activateThroughWindowManager (::Window window) const;

    // Moves and resizes another client's window itself (XMoveResizeWindow), which a window manager
    // takes as that window's own request.
    void moveAndResize (::Window window, const ScreenRect& place) const;

    // Changes a property of no meaning on the window, so that its client wakes up and reads the
    // events waiting for it.
    void nudge (::Window window) const;

    // The same on the root window, for the window manager, which watches it.
    void nudgeWindowManager() const;

private:
    std::string textProperty (::Window window, const char* property, Atom requiredType) const;
    std::optional<unsigned long> cardinalProperty (::Window window, const char* name) const;

    std::shared_ptr<const XConnection> connection;
};

} // namespace velkor::test
