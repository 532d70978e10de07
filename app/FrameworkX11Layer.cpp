#include "FrameworkX11Layer.h"

#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1 // the layer's XWindowSystem, and Xlib's declarations
#include <juce_gui_basics/juce_gui_basics.h>

// The library names below are JUCE 7.0.5's. Another version may load other libraries: compare its
// juce_linux_X11_Symbols.h with them, then name that version here.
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

#endif
