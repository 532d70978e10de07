#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The main window's content: the five tab pages, Soundboard first and current.
//
// From the keyboard: Ctrl+Tab and Ctrl+PageDown choose the next tab, Ctrl+Shift+Tab and Ctrl+PageUp
// the previous one (both wrap), and the new page's first button takes the focus, as after a click on
// its tab. Tab while no button of the current page has the focus (as when the window has just
// opened) focuses the page's first button, Shift+Tab its last.
class MainComponent final : public juce::TabbedComponent
{
public:
    MainComponent();

    bool keyPressed (const juce::KeyPress& key) override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

private:
    void chooseTabBy (int step);
    bool focusIsOnCurrentPage() const;
    void focusCurrentPageEnd (bool first);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainComponent)
};
