#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The main window: its title, size and frame. The benchmarks' baselines show the same window.
class MainWin final : public juce::DocumentWindow
{
public:
    using ContentMaker = std::unique_ptr<juce::Component> (*)();

    // The content is made once the window itself exists, and the window owns it; nothing for none.
    explicit MainWin (ContentMaker makeContent);
    ~MainWin() override;

    void closeButtonPressed() override;

    // While the window itself has the focus (as it has when it opens), the keys go to its content.
    bool keyPressed (const juce::KeyPress& key) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainWin)
};
