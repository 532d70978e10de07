#include "WindowSystemPreparation.h"

#if defined (__linux__) || defined (__FreeBSD__)

#include <X11/Xlib.h>

#include <array>
#include <dlfcn.h>

namespace
{
    // What the framework loads, in its order; it shows no window without both.
    constexpr std::array requiredLibraries { "libX11.so.6", "libXext.so.6" };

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

WindowSystemPreparation::WindowSystemPreparation()
{
    for (const auto* name : requiredLibraries)
    {
        auto* handle = ::dlopen (name, RTLD_LAZY | RTLD_LOCAL);

        if (handle == nullptr)
        {
            missing = name;
            release();
            return;
        }

        if (libraryHandle == nullptr)
            libraryHandle = handle;
        else
            ::dlclose (handle); // only checked: the framework loads it again itself
    }

    auto* openDisplay = symbol<decltype (XOpenDisplay)> (libraryHandle, "XOpenDisplay");
    auto* internAtoms = symbol<decltype (XInternAtoms)> (libraryHandle, "XInternAtoms");

    if (openDisplay == nullptr || internAtoms == nullptr)
        return;

    // No display is not an error here: the program says so once the framework has looked too.
    auto* display = openDisplay (nullptr);

    if (display == nullptr)
        return;

    connection = display;

    std::array<char*, windowManagerAtoms.size()> names {};
    std::array<Atom, windowManagerAtoms.size()> atoms {};

    for (size_t i = 0; i < names.size(); ++i)
        names[i] = const_cast<char*> (windowManagerAtoms[i]);

    // One round trip, which also waits until the server has created them all.
    internAtoms (display, names.data(), static_cast<int> (names.size()), False, atoms.data());
}

WindowSystemPreparation::~WindowSystemPreparation()
{
    release();
}

void WindowSystemPreparation::release()
{
    if (connection != nullptr)
        if (auto* closeDisplay = symbol<decltype (XCloseDisplay)> (libraryHandle, "XCloseDisplay"))
            closeDisplay (static_cast<::Display*> (connection));

    connection = nullptr;

    if (libraryHandle != nullptr)
        ::dlclose (libraryHandle);

    libraryHandle = nullptr;
}

#else

WindowSystemPreparation::WindowSystemPreparation() = default;
WindowSystemPreparation::~WindowSystemPreparation() = default;
void WindowSystemPreparation::release() {}

#endif
