#include "SimpleTab.h"

#include "PageActions.h"

SimpleTab::SimpleTab (const juce::String& firstButtonText, const juce::String& secondButtonText,
                      const juce::String& thirdButtonText, const juce::String& description)
{
    addAndMakeVisible (firstButton);
    firstButton.setButtonText (firstButtonText);
    addAndMakeVisible (secondButton);
    secondButton.setButtonText (secondButtonText);
    addAndMakeVisible (thirdButton);
    thirdButton.setButtonText (thirdButtonText);

    addAndMakeVisible (descriptionLabel);
    descriptionLabel.setText (description, juce::dontSendNotification);

    // What screen readers identify them by (UI Automation's ids): their place, whatever their text.
    descriptionLabel.setComponentID ("description");
    firstButton.setComponentID ("button1");
    secondButton.setComponentID ("button2");
    thirdButton.setComponentID ("button3");

    // For a screen reader the page holds its description and buttons; the keys still move as before.
    setFocusContainerType (FocusContainerType::focusContainer);

    firstButton.onClick = onScanClicked;
    secondButton.onClick = onVideoSiteClicked;
    thirdButton.onClick = onUserClickClicked;
}

void SimpleTab::resized()
{
    auto area = getLocalBounds().reduced (8);

    descriptionLabel.setBounds (area.removeFromTop (28));

    // Each button takes a row of 36 and loses 4 at the top and bottom, which leaves it 28 high
    // with 8 between neighbours.
    for (auto* button : { &firstButton, &secondButton, &thirdButton })
        button->setBounds (area.removeFromTop (36).reduced (0, 4));
}

std::unique_ptr<juce::AccessibilityHandler> SimpleTab::createAccessibilityHandler()
{
    return std::make_unique<juce::AccessibilityHandler> (*this, juce::AccessibilityRole::group);
}
