#include "MainComponent.h"

#include "AccessibleRole.h"
#include "KeyboardUse.h"
#include "SimpleTab.h"
#include "TabSpec.h"

namespace
{
// Any group id other than 0 makes the framework's button tell a screen reader it is a radio button.
constexpr int tabChoiceGroup = 1;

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
        addTab (name, juce::Colours::darkgrey, page, true, -1);
    }

    setAccessibleRole (getTabbedButtonBar(), "page tab list");
}

// For a screen reader the container is not there: the window holds the tab bar and the current page.
std::unique_ptr<juce::AccessibilityHandler> MainComponent::createAccessibilityHandler()
{
    return std::make_unique<juce::AccessibilityHandler> (*this, juce::AccessibilityRole::ignored);
}

juce::TabBarButton* MainComponent::createTabButton (const juce::String& tabName, int tabIndex)
{
    // For a screen reader, the tabs are one choice among five, the current one checked: the bar
    // keeps the current tab's toggle state on. Nothing of how a tab looks or acts changes.
    auto* button = juce::TabbedComponent::createTabButton (tabName, tabIndex);
    button->setRadioGroupId (tabChoiceGroup, juce::dontSendNotification);
    button->setToggleable (true);
    setAccessibleRole (*button, "page tab");
    return button;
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
