#include "MainWin.h"

#include "EarlyFontScan.h"
#include "MainComponent.h"
#include "ProductInfo.h"

MainWin::MainWin (EarlyFontScan& fontScan)
    : DocumentWindow (juce::String::fromUTF8 (product::windowTitleUtf8),
                      juce::LookAndFeel::getDefaultLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId),
                      juce::DocumentWindow::allButtons,
                      true)
{
    fontScan.finish();
    setContentOwned (new MainComponent(), true);
    setResizable (true, true);
    centreWithSize (960, 640);
}

MainWin::~MainWin() = default;

void MainWin::closeButtonPressed()
{
    juce::JUCEApplication::getInstance()->systemRequestedQuit();
}
