#include "ExpectedLayout.h"

#include "MainComponent.h"

namespace velkor::test
{

namespace
{
    LocalRect inContent (juce::Component& content, juce::Component& component)
    {
        const auto area = content.getLocalArea (&component, component.getLocalBounds());
        return { area.getX(), area.getY(), area.getWidth(), area.getHeight() };
    }
} // namespace

ContentLayout layoutOfContent (int width, int height)
{
    MainComponent content;
    content.setSize (width, height);

    ContentLayout layout;

    for (int i = 0; i < 5; ++i)
        layout.tabButtons[static_cast<size_t> (i)] =
            inContent (content, *content.getTabbedButtonBar().getTabButton (i));

    // Every page is laid out in the same area; the current one is a child and can be measured.
    auto& page = *content.getCurrentContentComponent();

    for (int i = 0; i < 3; ++i)
        layout.pageButtons[static_cast<size_t> (i)] = inContent (content, *page.getChildComponent (i));

    layout.description = inContent (content, *page.getChildComponent (3));
    return layout;
}

} // namespace velkor::test
