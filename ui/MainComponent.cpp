#include "MainComponent.h"

#include "KeyboardUse.h"
#include "SimpleTab.h"
#include "TabSpec.h"

namespace
{
bool isChord (const juce::KeyPress& key, int keyCode, juce::ModifierKeys modifiers)
{
    return key.getKeyCode() == keyCode && key.getModifiers().withoutMouseButtons() == modifiers;
}
} // namespace

MainComponent::MainComponent()
    : juce::TabbedComponent (juce::TabbedButtonBar::TabsAtTop)
{
    for (const auto& tab : tabSpecs)
    {
        const auto name = juce::String::fromUTF8 (tab.name);

        // The container takes ownership of each page, and deletes all of them with itself.
        auto* page = new SimpleTab (juce::String::fromUTF8 (tab.firstButton), juce::String::fromUTF8 (tab.secondButton),
                                    juce::String::fromUTF8 (tab.thirdButton), juce::String::fromUTF8 (tab.description));
        page->setTitle (name);
        page->setComponentID (name);
        addTab (name, juce::Colours::darkgrey, page, true, -1);
    }

    // What screen readers call the tab bar, and identify it and the tabs by (UI Automation's ids,
    // whatever the window's title).
    setComponentID ("pages");
    auto& bar = getTabbedButtonBar();
    bar.setComponentID ("tabs");
    bar.setTitle ("Pages");

    for (int i = 0; i < bar.getNumTabs(); ++i)
        bar.getTabButton (i)->setComponentID (bar.getTabButton (i)->getButtonText());

    // What the bar draws behind its tabs is a component of its own, with nothing to tell a reader.
    for (auto* child : bar.getChildren())
        if (dynamic_cast<juce::Button*> (child) == nullptr)
            child->setAccessible (false);
}

// For a screen reader the container is not there: the window holds the tab bar and the current page.
std::unique_ptr<juce::AccessibilityHandler> MainComponent::createAccessibilityHandler()
{
    return std::make_unique<juce::AccessibilityHandler> (*this, juce::AccessibilityRole::ignored);
}

bool MainComponent::keyPressed (const juce::KeyPress& key)
{
    using juce::KeyPress, juce::ModifierKeys;
    noteKeyboardUse (*this);

    const auto ctrl = ModifierKeys (ModifierKeys::ctrlModifier);
    const auto ctrlShift = ModifierKeys (ModifierKeys::ctrlModifier | ModifierKeys::shiftModifier);

    if (isChord (key, KeyPress::tabKey, ctrl) || isChord (key, KeyPress::pageDownKey, ctrl))
    {
        chooseTabBy (1);
        return true;
    }

    if (isChord (key, KeyPress::tabKey, ctrlShift) || isChord (key, KeyPress::pageUpKey, ctrl))
    {
        chooseTabBy (-1);
        return true;
    }

    const auto shift = ModifierKeys (ModifierKeys::shiftModifier);

    // Within a page the framework moves the focus, and wraps.
    if ((isChord (key, KeyPress::tabKey, {}) || isChord (key, KeyPress::tabKey, shift)) && ! focusIsOnCurrentPage())
    {
        focusCurrentPageEnd (! key.getModifiers().isShiftDown());
        return true;
    }

    return false;
}

void MainComponent::chooseTabBy (int step)
{
    const auto count = getNumTabs();
    setCurrentTabIndex ((getCurrentTabIndex() + step + count) % count);
    focusCurrentPageEnd (true);
}

bool MainComponent::focusIsOnCurrentPage() const
{
    const auto* page = getCurrentContentComponent();
    return page != nullptr && page->isParentOf (getCurrentlyFocusedComponent());
}

void MainComponent::focusCurrentPageEnd (bool first)
{
    auto* page = getCurrentContentComponent();

    if (page == nullptr)
        return;

    const auto buttons = juce::KeyboardFocusTraverser().getAllComponents (page);

    if (! buttons.empty())
        (first ? buttons.front() : buttons.back())->grabKeyboardFocus();
}
