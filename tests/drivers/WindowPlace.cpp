// Says where Windows (Wine, here) has a program's window: its window rectangle as the system keeps
// it, which is where clicks are taken to be, whatever the X server shows.
//   window-place <the start of the window's title>
// Prints "x y width height" and exits with 0; exits with 1 when no such window is shown.
#include <windows.h>

#include <cstdio>
#include <string>

namespace
{
struct Search
{
    std::string titleStart;
    HWND found = nullptr;
};

BOOL CALLBACK checkWindow (HWND window, LPARAM searchAddress)
{
    auto& search = *reinterpret_cast<Search*> (searchAddress);
    char title[256] {};

    if (IsWindowVisible (window) && GetWindowTextA (window, title, sizeof (title)) > 0
        && std::string (title).rfind (search.titleStart, 0) == 0)
    {
        search.found = window;
        return FALSE;
    }

    return TRUE;
}
} // namespace

int main (int argc, char* argv[])
{
    if (argc != 2)
        return 2;

    Search search { argv[1] };
    EnumWindows (checkWindow, reinterpret_cast<LPARAM> (&search));
    RECT rect {};

    if (search.found == nullptr || ! GetWindowRect (search.found, &rect))
        return 1;

    std::printf ("%ld %ld %ld %ld\n", rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    return 0;
}
