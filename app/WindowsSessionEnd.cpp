#include "WindowsSessionEnd.h"

#if JUCE_WINDOWS

# include <windows.h>

namespace
{
// The one window watched: Velkor has one main window.
HWND watchedWindow = nullptr;
WNDPROC frameworkProcedure = nullptr;
std::function<void()> beforeTheProcessEnds;

LRESULT CALLBACK watchForTheSessionsEnd (HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ENDSESSION && wParam != FALSE && beforeTheProcessEnds)
        beforeTheProcessEnds();

    return CallWindowProcW (frameworkProcedure, window, message, wParam, lParam);
}
} // namespace

WindowsSessionEnd::WindowsSessionEnd (juce::Component& window, std::function<void()> onEnd)
{
    auto* handle = static_cast<HWND> (window.getWindowHandle());

    if (handle == nullptr || watchedWindow != nullptr)
        return;

    watchedWindow = handle;
    beforeTheProcessEnds = std::move (onEnd);
    frameworkProcedure = reinterpret_cast<WNDPROC> (
        SetWindowLongPtrW (handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR> (watchForTheSessionsEnd)));
    watching = true;
}

WindowsSessionEnd::~WindowsSessionEnd()
{
    if (! watching)
        return;

    SetWindowLongPtrW (watchedWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR> (frameworkProcedure));
    watchedWindow = nullptr;
    beforeTheProcessEnds = nullptr;
}

#else

WindowsSessionEnd::WindowsSessionEnd (juce::Component&, std::function<void()>) {}
WindowsSessionEnd::~WindowsSessionEnd() = default;

#endif
