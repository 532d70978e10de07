#include "WindowManagerAtoms.h"

#if defined (__linux__) || defined (__FreeBSD__)

#include <X11/Xlib.h>

#include <array>
#include <dlfcn.h>

namespace
{
    // The protocol and hint atoms the framework asks for on a top-level window, from the ICCCM, the
    // EWMH and Motif. The legacy GNOME and KDE 1 ones are left to desktops that still define them.
    constexpr std::array windowManagerAtoms {
        "WM_PROTOCOLS", "WM_DELETE_WINDOW", "WM_TAKE_FOCUS", "WM_CHANGE_STATE", "WM_STATE",
        "_NET_WM_PING", "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_NORMAL",
        "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN", "_NET_WM_STATE_FULLSCREEN", "_NET_WM_STATE_ABOVE",
        "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_ALLOWED_ACTIONS", "_NET_WM_ACTION_RESIZE",
        "_NET_WM_ACTION_FULLSCREEN", "_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_CLOSE",
        "_NET_FRAME_EXTENTS", "_NET_WORKAREA", "_MOTIF_WM_HINTS"
    };

    template <typename Function>
    Function* symbol (void* library, const char* name)
    {
        return reinterpret_cast<Function*> (::dlsym (library, name));
    }
}

WindowManagerAtoms::WindowManagerAtoms()
    : library (::dlopen ("libX11.so.6", RTLD_LAZY | RTLD_LOCAL))
{
    if (library == nullptr)
        return;

    auto* openDisplay = symbol<decltype (XOpenDisplay)> (library, "XOpenDisplay");
    auto* internAtoms = symbol<decltype (XInternAtoms)> (library, "XInternAtoms");

    if (openDisplay == nullptr || internAtoms == nullptr || (connection = openDisplay (nullptr)) == nullptr)
        return;

    std::array<char*, windowManagerAtoms.size()> names {};
    std::array<Atom, windowManagerAtoms.size()> atoms {};

    for (size_t i = 0; i < names.size(); ++i)
        names[i] = const_cast<char*> (windowManagerAtoms[i]);

    // One round trip, which also waits until the server has created them all.
    internAtoms (static_cast<::Display*> (connection), names.data(), static_cast<int> (names.size()), False, atoms.data());
}

WindowManagerAtoms::~WindowManagerAtoms()
{
    if (connection != nullptr)
        if (auto* closeDisplay = symbol<decltype (XCloseDisplay)> (library, "XCloseDisplay"))
            closeDisplay (static_cast<::Display*> (connection));

    if (library != nullptr)
        ::dlclose (library);
}

#else

WindowManagerAtoms::WindowManagerAtoms() = default;
WindowManagerAtoms::~WindowManagerAtoms() = default;

#endif
