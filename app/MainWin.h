#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class MainWin final : public juce::DocumentWindow
{
public:
    MainWin();
    ~MainWin() override;

    void closeButtonPressed() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainWin)
};
