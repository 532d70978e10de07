#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

// A page's children, found the way the page adds them: first, second and third button, then the
// description. Null members mean the page is not built that way.
struct PageChildren
{
    std::array<juce::TextButton*, 3> buttons {};
    juce::Label* description = nullptr;
};

inline PageChildren readPage (juce::Component& page)
{
    PageChildren children;

    if (page.getNumChildComponents() != 4)
        return children;

    for (int i = 0; i < 3; ++i)
        children.buttons[static_cast<size_t> (i)] = dynamic_cast<juce::TextButton*> (page.getChildComponent (i));

    children.description = dynamic_cast<juce::Label*> (page.getChildComponent (3));
    return children;
}
