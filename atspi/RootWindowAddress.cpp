// The framework's X headers, which its public header includes only when asked.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "RootWindowAddress.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <X11/Xatom.h>

namespace velkor::atspi
{

std::optional<std::string> addressFromRootWindow()
{
    // Null when the framework has not set up its window system; asking must not start it.
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    auto* display = windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;

    if (display == nullptr)
        return std::nullopt;

    const juce::XWindowSystemUtilities::ScopedXLock lock;
    auto& x = *juce::X11Symbols::getInstance();
    // True asks only for an existing atom, so None means nobody on this display has ever named the
    // property.
    const auto property = x.xInternAtom (display, "AT_SPI_BUS", True);

    if (property == None)
        return std::nullopt;

    Atom type = None;
    int format = 0;
    unsigned long items = 0, remaining = 0;
    unsigned char* data = nullptr;
    std::optional<std::string> address;

    // The length counts 32-bit units, so at most 4096 bytes are read. With format 8, items is a
    // count of bytes, which gives the string its length without relying on a terminator.
    if (x.xGetWindowProperty (display, x.xRootWindow (display, x.xDefaultScreen (display)), property, 0, 1024, False,
                              XA_STRING, &type, &format, &items, &remaining, &data)
            == Success
        && type == XA_STRING && format == 8 && data != nullptr)
        address.emplace (reinterpret_cast<const char*> (data), items);

    // Xlib allocated the buffer, so it is released even when the type or format was refused.
    if (data != nullptr)
        x.xFree (data);

    return address;
}

} // namespace velkor::atspi
