#pragma once

// How the Windows drivers find a program's window as a user sees it: shown, and titled.
#include <windows.h>

#include <string>

namespace shownWindow
{
struct Search
{
    std::string titleStart;
    HWND found = nullptr;
};

inline BOOL CALLBACK checkWindow (HWND window, LPARAM searchAddress)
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
} // namespace shownWindow

// The first shown top-level window whose title starts so; null when there is none.
inline HWND findShownWindow (const std::string& titleStart)
{
    shownWindow::Search search { titleStart };
    EnumWindows (shownWindow::checkWindow, reinterpret_cast<LPARAM> (&search));
    return search.found;
}
