#pragma once

#include <X11/Xlib.h>

namespace velkor::test
{

// Tells a top-level window where it is, in root coordinates, as a window manager does once it has
// moved the window's frame (ICCCM 4.1.5): a synthetic ConfigureNotify, sent to the window alone.
inline void tellWindowItsPlace (::Display* display, ::Window window, int x, int y, int width, int height)
{
    XEvent notice {};
    notice.xconfigure.type = ConfigureNotify;
    notice.xconfigure.event = window;
    notice.xconfigure.window = window;
    notice.xconfigure.x = x;
    notice.xconfigure.y = y;
    notice.xconfigure.width = width;
    notice.xconfigure.height = height;
    notice.xconfigure.above = None;
    notice.xconfigure.override_redirect = False;
    XSendEvent (display, window, False, StructureNotifyMask, &notice);
}

} // namespace velkor::test
