/*
 * Answers the bus's questions about a component from its live accessibility handler, and keeps no
 * state between calls. Roles and actions are mapped first, and the other answers build on them:
 * states depend on the role, and children without role, name, action or children of their own are
 * left out. The lookup by point uses that same filtered list, so it does not return an object that
 * its parent does not list. Areas and points are converted in opposite directions around one
 * shared origin.
 */
#include "AccessibleNodes.h"

namespace velkor::atspi
{

namespace
{
    // Several framework roles may share one on the bus, as tableHeader and column do. An
    // unspecified role leaves the switch and becomes unknown.
    Role roleOfFrameworkRole (juce::AccessibilityRole role)
    {
        using R = juce::AccessibilityRole;

        switch (role)
        {
            case R::button: return Role::pushButton;
            case R::toggleButton: return Role::toggleButton;
            case R::radioButton: return Role::radioButton;
            case R::comboBox: return Role::comboBox;
            case R::image: return Role::image;
            case R::slider: return Role::slider;
            case R::label: return Role::label;
            case R::staticText: return Role::staticText;
            case R::editableText: return Role::entry;
            case R::menuItem: return Role::menuItem;
            case R::menuBar: return Role::menuBar;
            case R::popupMenu: return Role::popupMenu;
            case R::table: return Role::table;
            case R::tableHeader: return Role::tableColumnHeader;
            case R::column: return Role::tableColumnHeader;
            case R::row: return Role::tableRow;
            case R::cell: return Role::tableCell;
            case R::hyperlink: return Role::link;
            case R::list: return Role::list;
            case R::listItem: return Role::listItem;
            case R::tree: return Role::tree;
            case R::treeItem: return Role::treeItem;
            case R::progressBar: return Role::progressBar;
            case R::group: return Role::panel;
            case R::tabList: return Role::pageTabList;
            case R::tab: return Role::pageTab;
            case R::dialogWindow: return Role::dialog;
            case R::window: return Role::frame;
            case R::scrollBar: return Role::scrollBar;
            case R::tooltip: return Role::toolTip;
            case R::splashScreen: return Role::window;
            case R::ignored: return Role::redundantObject;
            case R::unspecified: break;
        }

        return Role::unknown;
    }

    // A component the framework has no role for, with no name, no action and no children (a
    // corner to resize the window by, what the tab bar draws behind its tabs): a reader would
    // stop at it to say "unknown".
    bool saysNothing (const juce::AccessibilityHandler& handler)
    {
        // The children counted here are the framework's own, not the filtered ones of childrenOf,
        // so a nameless parent is still listed even if each of its children says nothing.
        return handler.getRole() == juce::AccessibilityRole::unspecified && handler.getTitle().isEmpty()
               && actionsOf (handler).empty() && handler.getChildren().empty();
    }

    bool isWindow (const juce::Component& component)
    {
        return component.getParentComponent() == nullptr;
    }

    // What coordinates of the given type are relative to, on screen in the framework's units.
    juce::Point<int> originOf (const juce::AccessibilityHandler& handler, CoordinateType type)
    {
        const auto& component = handler.getComponent();

        switch (type)
        {
            case CoordinateType::window: return component.getTopLevelComponent()->getScreenPosition();
            // The parent is the one in the accessibility tree, which need not be the component's
            // direct parent. Without one, the origin stays at zero and the coordinates come out as
            // for the screen.
            case CoordinateType::parent:
                if (auto* parent = parentOf (handler))
                    return parent->getScreenPosition();
                break;
            case CoordinateType::screen: break;
        }

        return {};
    }
} // namespace

Role roleOf (const juce::AccessibilityHandler& handler)
{
    return roleOfFrameworkRole (handler.getRole());
}

std::string nameOf (const juce::AccessibilityHandler& handler)
{
    auto title = handler.getTitle();

    // Only a component without a parent component falls back on its own name; one inside a window
    // stays nameless, which saysNothing relies on to leave it out.
    if (title.isEmpty() && isWindow (handler.getComponent()))
        title = handler.getComponent().getName();

    return title.toStdString();
}

StateSet statesOf (const juce::AccessibilityHandler& handler)
{
    const auto& component = handler.getComponent();
    const auto framework = handler.getCurrentState();
    const auto role = roleOf (handler);
    StateSet states;

    if (component.isEnabled())
    {
        add (states, State::enabled);
        add (states, State::sensitive);
    }

    if (component.isVisible())
        add (states, State::visible);

    // Visible is the component's own flag, while showing also needs its parents to be visible and
    // some of it to lie within them. A button on a hidden page is therefore visible but not
    // showing.
    if (component.isShowing() && handler.isVisibleWithinParent())
        add (states, State::showing);

    // Only what the keyboard can reach: the framework calls every handler focusable.
    if (framework.isFocusable() && component.getWantsKeyboardFocus())
        add (states, State::focusable);

    // False asks about this component alone, so a parent does not report the focus of its child.
    if (component.hasKeyboardFocus (false))
        add (states, State::focused);

    // A page tab is chosen, where a button is checked.
    if (role == Role::pageTab)
    {
        add (states, State::selectable);

        // Either flag makes a tab selected, and a tab never gets checkable or checked, even if the
        // framework says so.
        if (framework.isChecked() || framework.isSelected())
            add (states, State::selected);
    }
    else
    {
        if (framework.isCheckable())
            add (states, State::checkable);

        if (framework.isChecked())
            add (states, State::checked);

        if (framework.isSelectable())
            add (states, State::selectable);

        if (framework.isSelected())
            add (states, State::selected);
    }

    // The cast gives null for what is not a top-level window, so a plain component gets neither
    // this state nor, by the next test, resizable.
    if (auto* window = dynamic_cast<const juce::TopLevelWindow*> (&component);
        window != nullptr && window->isActiveWindow())
        add (states, State::active);

    if (auto* window = dynamic_cast<const juce::ResizableWindow*> (&component);
        window != nullptr && window->isResizable())
        add (states, State::resizable);

    return states;
}

std::vector<juce::Component*> childrenOf (const juce::AccessibilityHandler& handler)
{
    std::vector<juce::Component*> children;

    for (auto* child : handler.getChildren())
        if (! saysNothing (*child))
            children.push_back (&child->getComponent());

    return children;
}

juce::Component* parentOf (const juce::AccessibilityHandler& handler)
{
    auto* parent = handler.getParent();
    return parent != nullptr ? &parent->getComponent() : nullptr;
}

juce::Component* objectAt (juce::AccessibilityHandler& handler, juce::Point<int> screenPoint)
{
    // The framework finds what is there whether or not its parent lists it: a disabled component
    // (the title bar's buttons while the window is inactive) is found, where its parent's children,
    // made by the framework's focus order, leave it out.
    const auto listedByItsParent = [] (const juce::AccessibilityHandler& child)
    {
        // A handler without a parent gets an empty list, and so counts as not listed.
        auto* parent = child.getParent();
        const auto siblings = parent != nullptr ? childrenOf (*parent) : std::vector<juce::Component*> {};
        return std::find (siblings.begin(), siblings.end(), &child.getComponent()) != siblings.end();
    };

    auto* found = handler.getChildAt (screenPoint);

    // Climbs from the hit to this handler, and each unlisted step moves the result up to its
    // parent. With window, A, B and C nested in that order and a hit on C, an unlisted B gives A.
    // The climb goes on after that, because an unlisted A would hide A as well, and the result
    // would then be the window itself.
    for (auto* below = found; below != nullptr && below != &handler; below = below->getParent())
        if (! listedByItsParent (*below))
            found = below->getParent();

    // Reaching the handler itself means that no listed descendant is there, which callers see as
    // null.
    return found != nullptr && found != &handler ? &found->getComponent() : nullptr;
}

std::vector<juce::Component*> windowsOnScreen()
{
    std::vector<juce::Component*> windows;

    // The list holds the framework's TopLevelWindow objects, hidden ones and ones placed inside
    // another component included, so both are filtered out here.
    for (int i = 0; i < juce::TopLevelWindow::getNumTopLevelWindows(); ++i)
        if (auto* window = juce::TopLevelWindow::getTopLevelWindow (i); window->isOnDesktop() && window->isVisible())
            windows.push_back (window);

    return windows;
}

std::vector<NamedAction> actionsOf (const juce::AccessibilityHandler& handler)
{
    using T = juce::AccessibilityActionType;
    const auto& actions = handler.getActions();
    std::vector<NamedAction> named;

    // A toggle is what a click does to a toggleable button already.
    if (actions.contains (T::press))
        named.push_back ({ "click", T::press });
    else if (actions.contains (T::toggle))
        named.push_back ({ "toggle", T::toggle });

    // Offered beside a click or toggle, and after it, so the menu's index is 1 when either is
    // there and 0 when not.
    if (actions.contains (T::showMenu))
        named.push_back ({ "showMenu", T::showMenu });

    return named;
}

juce::Rectangle<int> extentsOf (const juce::AccessibilityHandler& handler, CoordinateType type)
{
    // Both the area and the origin become device pixels before the subtraction. At a scale of 2, a
    // 30 by 20 button at (110, 60) in a window at (100, 50) gives (220, 120) less (200, 100), so
    // (20, 20), sized 60 by 40.
    const auto& displays = juce::Desktop::getInstance().getDisplays();
    return displays.logicalToPhysical (handler.getComponent().getScreenBounds())
           - displays.logicalToPhysical (originOf (handler, type));
}

juce::Point<int> screenPointOf (const juce::AccessibilityHandler& handler, juce::Point<int> point, CoordinateType type)
{
    // The reverse of extentsOf: the origin is added in device pixels, and only the sum is
    // converted back. In the same window, (20, 20) becomes (220, 120) and then (110, 60).
    const auto& displays = juce::Desktop::getInstance().getDisplays();
    return displays.physicalToLogical (point + displays.logicalToPhysical (originOf (handler, type)));
}

} // namespace velkor::atspi
