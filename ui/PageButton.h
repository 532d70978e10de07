#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A page's button: pressed by a click, or from the keyboard by Return or Space while it has the focus
// (the framework's button answers Return only). It shows the focus with a ring once the window has
// been used from the keyboard, so a mouse user sees the plain button.
class PageButton final : public juce::TextButton
{
public:
    PageButton() = default;

    bool keyPressed (const juce::KeyPress& key) override;
    void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PageButton)
};
