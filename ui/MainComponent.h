#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The main window's content: the five tab pages, Soundboard first and current.
class MainComponent final : public juce::TabbedComponent
{
public:
    MainComponent();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainComponent)
};
