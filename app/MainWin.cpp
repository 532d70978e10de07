#include "MainWin.h"

#include "ui/MainComponent.h"

namespace
{
    // Escaped so the em dash survives any source encoding; decoded as UTF-8 into one character.
    const char* const windowTitleUtf8 = "Velkor 0.6.7.11 \xe2\x80\x94 Kesto Lab";
}

MainWin::MainWin()
    : DocumentWindow (juce::String::fromUTF8 (windowTitleUtf8),
                      juce::LookAndFeel::getDefaultLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId),
                      juce::DocumentWindow::allButtons,
                      true)
{
    setContentOwned (new MainComponent(), true);
    setResizable (true, true);
    centreWithSize (960, 640);
}

MainWin::~MainWin() = default;

void MainWin::closeButtonPressed()
{
    juce::JUCEApplication::getInstance()->systemRequestedQuit();
}
