#pragma once

#include "TabSpec.h"

#include "support/Expected.h"

#include <string>
#include <vector>

// What a screen reader is shown of the main window, on Windows (UI Automation) and on Linux (the
// accessibility bus) alike: every element in reading order, nothing without a name, the keyboard's
// reach, the current tab, each tab's place among the tabs, and the ids scripts find them by.
namespace velkor::test::reader
{

enum class Kind
{
    window,
    button,
    tabList,
    tab,
    page,
    text
};

struct Element
{
    int depth; // below the window
    Kind kind;
    std::string name;
    std::string automationId; // UI Automation's: the element's own id, then those of what it is in
    bool focusable; // the keyboard can reach it
    bool selected = false; // a tab: the current one
    int positionInSet = 0; // a tab: its place among the tabs, from 1; 0 for anything else
    int sizeOfSet = 0; // a tab: how many tabs there are
};

// The window with this tab's page current, while it is active: while it is inactive the framework
// disables the title bar's buttons, and its children leave them out.
inline std::vector<Element> expectedWindow (size_t currentTab)
{
    const std::string window = "mainWindow", pages = "pages." + window;
    const auto& tab = tabSpecs[currentTab];
    const auto page = tab.name + ("." + pages);
    const auto tabCount = static_cast<int> (tabSpecs.size());

    std::vector<Element> elements {
        { 0, Kind::window, expected::windowTitle, window, true },
        { 1, Kind::button, "minimise", "minimise." + window, false },
        { 1, Kind::button, "maximise", "maximise." + window, false },
        { 1, Kind::button, "close", "close." + window, false },
        { 1, Kind::tabList, "Pages", "tabs." + pages, false },
    };

    for (int i = 0; i < tabCount; ++i)
    {
        const std::string name = tabSpecs[static_cast<size_t> (i)].name;
        elements.push_back ({ 2, Kind::tab, name, name + ".tabs." + pages, false, static_cast<size_t> (i) == currentTab,
                              i + 1, tabCount });
    }

    elements.push_back ({ 1, Kind::page, tab.name, page, false });
    elements.push_back ({ 2, Kind::text, tab.description, "description." + page, false });
    elements.push_back ({ 2, Kind::button, tab.firstButton, "button1." + page, true });
    elements.push_back ({ 2, Kind::button, tab.secondButton, "button2." + page, true });
    elements.push_back ({ 2, Kind::button, tab.thirdButton, "button3." + page, true });
    return elements;
}

} // namespace velkor::test::reader
