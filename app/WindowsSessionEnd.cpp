/*
 * Runs the given function inside the handling of WM_ENDSESSION, not from the message loop. The
 * constructor gives Windows the address of its own stored function, the window procedure calls
 * through that address, and the destructor takes the subclass off again. On other platforms the
 * function is only stored.
 */
#include "WindowsSessionEnd.h"

#if JUCE_WINDOWS

# include <windows.h>

# include <commctrl.h>

namespace
{
// Velkor's own number for its subclass of the window, among any others the window may have.
constexpr UINT_PTR subclassId = 0x56454c4b; // "VELK"

LRESULT CALLBACK watchForTheSessionsEnd (HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                         DWORD_PTR watcher)
{
    // A wParam of FALSE says the session goes on after all, so nothing is called then. An empty
    // function is skipped too.
    if (message == WM_ENDSESSION && wParam != FALSE)
        if (auto& beforeTheProcessEnds = *reinterpret_cast<std::function<void()>*> (watcher))
            beforeTheProcessEnds();

    // Passed on in both cases, so the window's other procedures still get the message.
    return DefSubclassProc (window, message, wParam, lParam);
}
} // namespace

WindowsSessionEnd::WindowsSessionEnd (juce::Component& window, std::function<void()> onEnd)
    : beforeTheProcessEnds (std::move (onEnd)),
      watchedWindow (window.getWindowHandle())
{
    watching = watchedWindow != nullptr
               && SetWindowSubclass (static_cast<HWND> (watchedWindow), watchForTheSessionsEnd, subclassId,
                                     reinterpret_cast<DWORD_PTR> (&beforeTheProcessEnds))
                      != FALSE;
}

WindowsSessionEnd::~WindowsSessionEnd()
{
    if (watching)
        RemoveWindowSubclass (static_cast<HWND> (watchedWindow), watchForTheSessionsEnd, subclassId);
}

#else

WindowsSessionEnd::WindowsSessionEnd (juce::Component&, std::function<void()> onEnd)
    : beforeTheProcessEnds (std::move (onEnd))
{
}
WindowsSessionEnd::~WindowsSessionEnd() = default;

#endif
