#pragma once

#include "PageButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A tab page: a one-line description above three full-width buttons.
class SimpleTab final : public juce::Component
{
public:
    SimpleTab (const juce::String& firstButtonText, const juce::String& secondButtonText,
               const juce::String& thirdButtonText, const juce::String& description);

    void resized() override;

    // A screen reader names the page by its title (its tab's name) and reads it as a group.
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

private:
    PageButton firstButton, secondButton, thirdButton;
    juce::Label descriptionLabel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SimpleTab)
};
