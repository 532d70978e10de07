#include "FrameworkX11Layer.h"

#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1 // the layer's XWindowSystem, and Xlib's declarations
#include <juce_gui_basics/juce_gui_basics.h>

// The library names and the atom list below are JUCE 7.0.5's. Another version may load other
// libraries or look up other atoms: compare its juce_linux_X11_Symbols.h and the Atoms constructor in
// juce_linux_XWindowSystem.cpp with them, then name that version here.
static_assert (JUCE_MAJOR_VERSION == 7 && JUCE_MINOR_VERSION == 0 && JUCE_BUILDNUMBER == 5,
               "FrameworkX11Layer follows JUCE 7.0.5's X11 layer: check it against this version");

#if JUCE_LINUX || JUCE_BSD

# include <array>
# include <cstdlib>
# include <dlfcn.h>

namespace
{
// What the layer loads, in its order.
constexpr std::array xLibraries { "libX11.so.6", "libXext.so.6" };

// The protocol and hint atoms the layer asks for on a top-level window, from the ICCCM, the EWMH
// and Motif. The legacy GNOME and KDE 1 ones are left to desktops that still define them.
constexpr std::array windowManagerAtoms { "WM_PROTOCOLS",
                                          "WM_DELETE_WINDOW",
                                          "WM_TAKE_FOCUS",
                                          "WM_CHANGE_STATE",
                                          "WM_STATE",
                                          "_NET_WM_PING",
                                          "_NET_WM_WINDOW_TYPE",
                                          "_NET_WM_WINDOW_TYPE_NORMAL",
                                          "_NET_WM_STATE",
                                          "_NET_WM_STATE_HIDDEN",
                                          "_NET_WM_STATE_FULLSCREEN",
                                          "_NET_WM_STATE_ABOVE",
                                          "_NET_WM_STATE_SKIP_TASKBAR",
                                          "_NET_WM_ALLOWED_ACTIONS",
                                          "_NET_WM_ACTION_RESIZE",
                                          "_NET_WM_ACTION_FULLSCREEN",
                                          "_NET_WM_ACTION_MINIMIZE",
                                          "_NET_WM_ACTION_CLOSE",
                                          "_NET_FRAME_EXTENTS",
                                          "_NET_WORKAREA",
                                          "_MOTIF_WM_HINTS" };

template <typename Function>
Function* symbol (void* library, const char* name)
{
    return reinterpret_cast<Function*> (::dlsym (library, name));
}

void (*displayGoneCallback)() = nullptr;
decltype (XSync)* syncDisplay = nullptr;

void displayGone (::Display* display, void*)
{
    // The events still queued would be handled before the loop ends: a window's ConfigureNotify
    // then reads its geometry from a server that is gone, gets 0 x 0, and the window lays itself
    // out and paints at that size. With the connection broken, XSync only empties the queue.
    if (syncDisplay != nullptr)
        syncDisplay (display, True);

    if (displayGoneCallback != nullptr)
        displayGoneCallback();
}
} // namespace

void keepRunningWhenTheDisplayGoes (void (*onDisplayGone)())
{
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    auto* library = ::dlopen (xLibraries.front(), RTLD_LAZY | RTLD_LOCAL | RTLD_NOLOAD);

    if (library == nullptr)
        return;

    // Declared by libX11 1.7 and later only, so looked up rather than named.
    using SetExitHandler = void (::Display*, void (*) (::Display*, void*), void*);
    auto* setExitHandler = symbol<SetExitHandler> (library, "XSetIOErrorExitHandler");

    if (setExitHandler != nullptr && windowSystem != nullptr && windowSystem->getDisplay() != nullptr)
    {
        displayGoneCallback = onDisplayGone;
        syncDisplay = symbol<decltype (XSync)> (library, "XSync");
        setExitHandler (windowSystem->getDisplay(), displayGone, nullptr);
    }

    ::dlclose (library); // the reference RTLD_NOLOAD took; loadAndKeepXLibraries keeps its own
}

std::optional<std::string> displayTheLayerOpens()
{
    const auto* named = std::getenv ("DISPLAY");
    return named != nullptr && *named != 0 ? named : ":0.0";
}

std::optional<std::string> loadAndKeepXLibraries()
{
    for (const auto* name : xLibraries)
        if (::dlopen (name, RTLD_LAZY | RTLD_LOCAL) == nullptr)
            return name;

    return std::nullopt;
}

WindowManagerAtoms::WindowManagerAtoms()
    : library (::dlopen (xLibraries.front(), RTLD_LAZY | RTLD_LOCAL))
{
    // Once the framework has connected, its layer has looked its atoms up, and those that did not
    // exist then stay unknown to it.
    jassert (juce::XWindowSystem::getInstanceWithoutCreating() == nullptr);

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
    internAtoms (static_cast<::Display*> (connection), names.data(), static_cast<int> (names.size()), False,
                 atoms.data());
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

std::optional<std::string> displayTheLayerOpens()
{
    return std::nullopt;
}
std::optional<std::string> loadAndKeepXLibraries()
{
    return std::nullopt;
}
void keepRunningWhenTheDisplayGoes (void (*)()) {}

WindowManagerAtoms::WindowManagerAtoms() = default;
WindowManagerAtoms::~WindowManagerAtoms() = default;

#endif
