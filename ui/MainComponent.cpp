#include "MainComponent.h"

#include "SimpleTab.h"
#include "TabSpec.h"

MainComponent::MainComponent()
    : juce::TabbedComponent (juce::TabbedButtonBar::TabsAtTop)
{
    for (const auto& spec : tabSpecs)
    {
        // The container takes ownership of each page, and deletes all of them with itself.
        auto* page = new SimpleTab (juce::String::fromUTF8 (spec.firstButton),
                                    juce::String::fromUTF8 (spec.secondButton),
                                    juce::String::fromUTF8 (spec.thirdButton),
                                    juce::String::fromUTF8 (spec.description));
        addTab (juce::String::fromUTF8 (spec.name), juce::Colours::darkgrey, page, true, -1);
    }
}
