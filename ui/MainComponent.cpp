#include "MainComponent.h"

#include "SimpleTab.h"
#include "TabSpec.h"

MainComponent::MainComponent()
    : juce::TabbedComponent (juce::TabbedButtonBar::TabsAtTop)
{
    for (const auto& tab : tabSpecs)
    {
        // The container takes ownership of each page, and deletes all of them with itself.
        auto* page = new SimpleTab (juce::String::fromUTF8 (tab.firstButton),
                                    juce::String::fromUTF8 (tab.secondButton),
                                    juce::String::fromUTF8 (tab.thirdButton),
                                    juce::String::fromUTF8 (tab.description));
        addTab (juce::String::fromUTF8 (tab.name), juce::Colours::darkgrey, page, true, -1);
    }
}
