#include "MainWin.h"

#include "ProductInfo.h"

MainWin::MainWin (ContentMaker makeContent)
    : DocumentWindow (juce::String::fromUTF8 (product::windowTitleUtf8),
                      juce::LookAndFeel::getDefaultLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId),
                      juce::DocumentWindow::allButtons, false)
{
    if (auto content = makeContent())
        setContentOwned (content.release(), true);

    setResizable (true, true);
    centreWithSize (960, 640);

    // What screen readers identify the window by (UI Automation's id), whatever its title says.
    setComponentID ("mainWindow");

    // The corner to drag the window's size by has no name, action or keys: nothing to tell a reader.
    for (auto* child : getChildren())
        if (dynamic_cast<juce::ResizableCornerComponent*> (child) != nullptr)
            child->setAccessible (false);

    // Only now, with its size, place and style settled, does the window get its native window, still
    // hidden. On the desktop from the start, each base class's constructor and each change of style
    // would make the framework create a native window anew, and send it everything once more.
    addToDesktop();
}

MainWin::~MainWin() = default;

void MainWin::closeButtonPressed()
{
    // Only asks to quit; the window itself is destroyed in VelkorJuceApp::shutdown().
    juce::JUCEApplication::getInstance()->systemRequestedQuit();
}

// The false leaves out focused children, so a key that bubbles up from the content is not offered
// to it twice.
bool MainWin::keyPressed (const juce::KeyPress& key)
{
    // Only the focused component and those above it hear a key, so the content never would.
    if (auto* content = getContentComponent(); content != nullptr && hasKeyboardFocus (false))
        return content->keyPressed (key);

    return juce::DocumentWindow::keyPressed (key);
}
