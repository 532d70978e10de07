#include "WindowsSessionEnd.h"

#if JUCE_WINDOWS

#include <windows.h>

namespace
{
    // The one window watched, and what to call; Velkor has one main window.
    WindowsSessionEnd* watcher = nullptr;
    WNDPROC frameworkProcedure = nullptr;
    std::function<void()>* callback = nullptr;

    LRESULT CALLBACK watchForTheSessionsEnd (HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_ENDSESSION && wParam != FALSE && callback != nullptr)
            (*callback)();

        return CallWindowProcW (frameworkProcedure, window, message, wParam, lParam);
    }
}

WindowsSessionEnd::WindowsSessionEnd (juce::Component& window, std::function<void()> onEnd)
    : beforeTheProcessEnds (std::move (onEnd)),
      windowHandle (window.getWindowHandle())
{
    if (windowHandle == nullptr || watcher != nullptr)
        return;

    watcher = this;
    callback = &beforeTheProcessEnds;
    frameworkWindowProcedure = SetWindowLongPtrW (static_cast<HWND> (windowHandle), GWLP_WNDPROC,
                                                  reinterpret_cast<LONG_PTR> (watchForTheSessionsEnd));
    frameworkProcedure = reinterpret_cast<WNDPROC> (frameworkWindowProcedure);
}

WindowsSessionEnd::~WindowsSessionEnd()
{
    if (watcher != this)
        return;

    SetWindowLongPtrW (static_cast<HWND> (windowHandle), GWLP_WNDPROC, frameworkWindowProcedure);
    watcher = nullptr;
    callback = nullptr;
}

#else

WindowsSessionEnd::WindowsSessionEnd (juce::Component&, std::function<void()> onEnd) : beforeTheProcessEnds (std::move (onEnd)) {}
WindowsSessionEnd::~WindowsSessionEnd() = default;

#endif
