#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class EarlyFontScan;

class MainWin final : public juce::DocumentWindow
{
public:
    // Creates the window itself while the font scan may still run (the window measures no text),
    // then waits for it before building the pages, which do.
    explicit MainWin (EarlyFontScan& fontScan);
    ~MainWin() override;

    void closeButtonPressed() override;

    // While the window itself has the focus (as it has when it opens), the keys go to its pages.
    bool keyPressed (const juce::KeyPress& key) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainWin)
};
