#pragma once

#include "MainWin.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class VelkorJuceApp final : public juce::JUCEApplication
{
public:
    VelkorJuceApp();
    ~VelkorJuceApp() override;

    const juce::String getApplicationName() override;
    const juce::String getApplicationVersion() override;
    bool moreThanOneInstanceAllowed() override;
    void initialise (const juce::String& commandLine) override;
    void shutdown() override;
    void systemRequestedQuit() override;

private:
    std::unique_ptr<MainWin> mainWindow;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VelkorJuceApp)
};
