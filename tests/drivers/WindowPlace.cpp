// Says where Windows (Wine, here) has a program's window: its window rectangle as the system keeps
// it, which is where clicks are taken to be, whatever the X server shows.
//   window-place <the start of the window's title>
// Prints "x y width height" and exits with 0; exits with 1 when no such window is shown.
#include "ShownWindow.h"

#include <windows.h>

#include <cstdio>
#include <string>

int main (int argc, char* argv[])
{
    if (argc != 2)
        return 2;

    const auto window = findShownWindow (argv[1]);
    RECT rect {};

    if (window == nullptr || ! GetWindowRect (window, &rect))
        return 1;

    std::printf ("%ld %ld %ld %ld\n", rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    return 0;
}
