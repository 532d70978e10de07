// Clicks a program's window as a user does, from inside Windows (Wine, here): the pointer moves to a
// point of the window and the left button is pressed and released there, through the system's input
// queue (SendInput), which hands the press and the release to whatever window the system has at that
// point, by its own idea of where the windows are, whatever the X server shows.
//   window-click <the start of the window's title> <x> <y>
// x and y are from the window's top-left corner. Exits with 0 once the system has taken the three
// inputs (what they do is for the caller to see); 1 when no such window is shown or another window
// is at that point; 2 on wrong arguments; 3 when the system took not all of the inputs.
#include "ShownWindow.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace
{
// A pointer input at a point of the virtual screen, in the 0 to 65535 units that absolute inputs use
// (the smallest value that the system scales back to that pixel). Each input carries its point, so
// that no other pointer movement in between moves the press or the release.
INPUT pointerAt (POINT point, DWORD buttonFlags)
{
    const auto normalised = [] (LONG pixel, int first, int size)
    { return static_cast<LONG> (((static_cast<long long> (pixel - first) << 16) + size - 1) / size); };

    INPUT input {};
    input.type = INPUT_MOUSE;
    input.mi.dx = normalised (point.x, GetSystemMetrics (SM_XVIRTUALSCREEN), GetSystemMetrics (SM_CXVIRTUALSCREEN));
    input.mi.dy = normalised (point.y, GetSystemMetrics (SM_YVIRTUALSCREEN), GetSystemMetrics (SM_CYVIRTUALSCREEN));
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK | buttonFlags;
    return input;
}

// As a hand does: the pointer comes to rest on the point, then the button goes down and up.
bool sendAfterAPause (INPUT input)
{
    Sleep (30);
    return SendInput (1, &input, sizeof (input)) == 1;
}
} // namespace

int main (int argc, char* argv[])
{
    if (argc != 4)
        return 2;

    const auto window = findShownWindow (argv[1]);
    RECT rect {};

    if (window == nullptr || ! GetWindowRect (window, &rect))
    {
        std::fprintf (stderr, "window-click: no shown window titled \"%s...\"\n", argv[1]);
        return 1;
    }

    const POINT point { rect.left + std::atol (argv[2]), rect.top + std::atol (argv[3]) };
    const auto there = WindowFromPoint (point);

    if (there == nullptr || GetAncestor (there, GA_ROOT) != window)
    {
        std::fprintf (stderr, "window-click: (%ld, %ld) is not on the window, which is at (%ld, %ld) %ldx%ld\n",
                      point.x, point.y, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
        return 1;
    }

    const auto taken = sendAfterAPause (pointerAt (point, 0))
                       && sendAfterAPause (pointerAt (point, MOUSEEVENTF_LEFTDOWN))
                       && sendAfterAPause (pointerAt (point, MOUSEEVENTF_LEFTUP));
    return taken ? 0 : 3;
}
