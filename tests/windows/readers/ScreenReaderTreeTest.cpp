// What a Windows screen reader gets of Velkor's main window, read where UI Automation reads it: the
// window's provider, asked for as UI Automation asks (WM_GETOBJECT for the root object), and its
// elements walked through their fragment navigation, their properties and control patterns read,
// a tab chosen and a button pressed through their patterns. The UIAutomationCore.dll beside this
// program (UiaCoreStandIn.cpp) hands the window's provider back to the message's sender.
#include "MainComponent.h"
#include "MainWin.h"

#include "Log.h"

#include "support/LogFiles.h"
#include "support/ReaderTree.h"
#include "support/RunTests.h"

#include "UiaPatterns.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;
namespace reader = velkor::test::reader;
namespace uia = velkor::test::uia;

namespace
{
// One reference to a COM object, released with it.
template <typename Interface>
class Com
{
public:
    Com() = default;
    explicit Com (Interface* owned)
        : object (owned)
    {
    }
    Com (Com&& other) noexcept
        : object (std::exchange (other.object, nullptr))
    {
    }
    Com& operator= (Com&& other) noexcept
    {
        std::swap (object, other.object);
        return *this;
    }
    Com (const Com&) = delete;
    Com& operator= (const Com&) = delete;
    ~Com()
    {
        if (object != nullptr)
            object->Release();
    }

    Interface* operator->() const { return object; }
    Interface* get() const { return object; }
    explicit operator bool() const { return object != nullptr; }

    Interface** receive()
    {
        *this = Com();
        return &object;
    }

    template <typename Other>
    Com<Other> as (const IID& id) const
    {
        Com<Other> other;

        if (object != nullptr)
            object->QueryInterface (id, reinterpret_cast<void**> (other.receive()));

        return other;
    }

private:
    Interface* object = nullptr;
};

std::string utf8 (const wchar_t* text)
{
    const auto size = WideCharToMultiByte (CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string result (static_cast<size_t> (std::max (size, 1)), '\0');
    WideCharToMultiByte (CP_UTF8, 0, text, -1, result.data(), size, nullptr, nullptr);
    result.resize (result.size() - 1);
    return result;
}

// A property as the element gives it: text, a truth or a number, nothing when it gives none.
struct Property
{
    explicit Property (IRawElementProviderSimple& element, PROPERTYID id)
    {
        VariantInit (&value);
        element.GetPropertyValue (id, &value);
    }
    ~Property() { VariantClear (&value); }
    Property (const Property&) = delete;
    Property& operator= (const Property&) = delete;

    std::string text() const { return value.vt == VT_BSTR && value.bstrVal != nullptr ? utf8 (value.bstrVal) : ""; }
    bool truth() const { return value.vt == VT_BOOL && value.boolVal == VARIANT_TRUE; }
    int number() const { return value.vt == VT_I4 ? static_cast<int> (value.lVal) : 0; }

    VARIANT value;
};

template <typename Pattern>
Com<Pattern> patternOf (IRawElementProviderSimple& element, PATTERNID pattern, const IID& id)
{
    Com<IUnknown> provider;
    element.GetPatternProvider (pattern, provider.receive());
    return provider.template as<Pattern> (id);
}

bool hasPattern (IRawElementProviderSimple& element, PATTERNID pattern)
{
    Com<IUnknown> provider;
    element.GetPatternProvider (pattern, provider.receive());
    return static_cast<bool> (provider);
}

// One element as a reader walking the window meets it.
struct Seen
{
    int depth;
    Com<IRawElementProviderSimple> element;
    long controlType;
    std::string name, automationId;
    bool focusable, hasFocus, selected;
    int positionInSet, sizeOfSet;
    std::string patterns;
};

Seen read (Com<IRawElementProviderSimple> element, int depth)
{
    auto& e = *element.get();
    std::string patterns;

    for (const auto& [id, name] :
         { std::pair { UIA_InvokePatternId, "Invoke" }, std::pair { UIA_SelectionPatternId, "Selection" },
           std::pair { UIA_SelectionItemPatternId, "SelectionItem" }, std::pair { UIA_TogglePatternId, "Toggle" } })
        if (hasPattern (e, id))
            patterns += patterns.empty() ? name : std::string (",") + name;

    BOOL selected = FALSE;

    if (auto item = patternOf<uia::SelectionItemProvider> (e, UIA_SelectionItemPatternId, uia::selectionItemProviderId))
        item->get_IsSelected (&selected);

    return { depth,
             std::move (element),
             Property (e, UIA_ControlTypePropertyId).number(),
             Property (e, UIA_NamePropertyId).text(),
             Property (e, UIA_AutomationIdPropertyId).text(),
             Property (e, UIA_IsKeyboardFocusablePropertyId).truth(),
             Property (e, UIA_HasKeyboardFocusPropertyId).truth(),
             selected != FALSE,
             Property (e, UIA_PositionInSetPropertyId).number(),
             Property (e, UIA_SizeOfSetPropertyId).number(),
             patterns };
}

// The element and everything below it, depth first, each element's children in their order.
void walk (IRawElementProviderFragment& fragment, int depth, std::vector<Seen>& seen)
{
    Com<IRawElementProviderFragment> child;

    for (fragment.Navigate (NavigateDirection_FirstChild, child.receive()); child;)
    {
        seen.push_back (read (child.as<IRawElementProviderSimple> (IID_IRawElementProviderSimple), depth + 1));
        walk (*child.get(), depth + 1, seen);

        Com<IRawElementProviderFragment> next;
        child->Navigate (NavigateDirection_NextSibling, next.receive());
        child = std::move (next);
    }
}

std::string controlTypeName (long type)
{
    switch (type)
    {
        case uia::windowControlType: return "Window";
        case uia::buttonControlType: return "Button";
        case uia::tabControlType: return "Tab";
        case uia::tabItemControlType: return "TabItem";
        case uia::groupControlType: return "Group";
        case uia::textControlType: return "Text";
    }

    return "control type " + std::to_string (type);
}

long controlTypeOf (reader::Kind kind)
{
    switch (kind)
    {
        case reader::Kind::window: return uia::windowControlType;
        case reader::Kind::button: return uia::buttonControlType;
        case reader::Kind::tabList: return uia::tabControlType;
        case reader::Kind::tab: return uia::tabItemControlType;
        case reader::Kind::page: return uia::groupControlType;
        case reader::Kind::text: return uia::textControlType;
    }

    return 0;
}

// What a reader can do with each kind of element, of the patterns the test looks for.
std::string patternsOf (reader::Kind kind)
{
    switch (kind)
    {
        case reader::Kind::button: return "Invoke";
        case reader::Kind::tabList: return "Selection";
        case reader::Kind::tab: return "SelectionItem";
        case reader::Kind::window:
        case reader::Kind::page:
        case reader::Kind::text: break;
    }

    return "";
}

// An element as one line: indented by depth, its control type, name, id, reach, selection, place
// among its kind and patterns. A table of them reads as the tree does.
std::string lineOf (int depth, long controlType, const std::string& name, const std::string& automationId,
                    bool focusable, bool selected, int positionInSet, int sizeOfSet, const std::string& patterns)
{
    auto line = std::string (static_cast<size_t> (depth) * 2, ' ') + controlTypeName (controlType) + " '" + name
                + "' id=" + automationId + (focusable ? " focusable" : "") + (selected ? " selected" : "");

    if (positionInSet != 0 || sizeOfSet != 0)
        line.append (" ").append (std::to_string (positionInSet)).append (" of ").append (std::to_string (sizeOfSet));

    if (! patterns.empty())
        line.append (" [").append (patterns).append ("]");

    return line;
}

std::vector<std::string> linesOf (const std::vector<Seen>& seen)
{
    std::vector<std::string> lines;

    for (const auto& s : seen)
        lines.push_back (lineOf (s.depth, s.controlType, s.name, s.automationId, s.focusable, s.selected,
                                 s.positionInSet, s.sizeOfSet, s.patterns));

    return lines;
}

std::vector<std::string> linesOf (const std::vector<reader::Element>& expected)
{
    std::vector<std::string> lines;

    for (const auto& e : expected)
        lines.push_back (lineOf (e.depth, controlTypeOf (e.kind), e.name, e.automationId, e.focusable, e.selected,
                                 e.positionInSet, e.sizeOfSet, patternsOf (e.kind)));

    return lines;
}

// Runs the message loop: what a click, a key or a pattern's action posts takes effect meanwhile.
bool runMessagesUntil (const std::function<bool()>& condition, std::chrono::milliseconds timeout = 5s)
{
    const auto end = std::chrono::steady_clock::now() + timeout;

    for (;;)
    {
        MSG message;

        while (PeekMessageW (&message, nullptr, 0, 0, PM_REMOVE))
        {
            TranslateMessage (&message);
            DispatchMessageW (&message);
        }

        if (condition())
            return true;

        if (std::chrono::steady_clock::now() > end)
            return false;

        Sleep (5);
    }
}

fs::path folderOf (HMODULE module)
{
    std::wstring path (MAX_PATH, L'\0');
    path.resize (GetModuleFileNameW (module, path.data(), static_cast<DWORD> (path.size())));
    return fs::path (path).parent_path();
}

// Velkor's main window on the screen, with its pages, and its log folder empty.
class ScreenReaderTree : public ::testing::Test
{
protected:
    ScreenReaderTree()
    {
        fs::remove_all (logFolder);
        window.setVisible (true);
        window.toFront (true);
        EXPECT_TRUE (runMessagesUntil ([this] { return window.isShowing() && window.isActiveWindow(); }))
            << "the window never became the active one";
    }

    ~ScreenReaderTree() override { fs::remove_all (logFolder); }

    // The window's element, as UI Automation asks the window for it.
    Com<IRawElementProviderSimple> windowElement()
    {
        const auto reply = SendMessageW (static_cast<HWND> (window.getWindowHandle()), WM_GETOBJECT, 0,
                                         static_cast<LPARAM> (uia::rootObjectId));
        return Com<IRawElementProviderSimple> (reinterpret_cast<IRawElementProviderSimple*> (reply));
    }

    // Every element of the window, the window first.
    std::vector<Seen> walkWindow()
    {
        std::vector<Seen> seen;
        auto root = windowElement();

        if (! root)
            return seen;

        auto fragment = root.as<IRawElementProviderFragment> (IID_IRawElementProviderFragment);
        seen.push_back (read (std::move (root), 0));

        if (fragment)
            walk (*fragment.get(), 0, seen);

        return seen;
    }

    // The element of this name and control type, as a reader finds it by walking the window.
    Com<IRawElementProviderSimple> find (long controlType, const std::string& name)
    {
        for (auto& seen : walkWindow())
            if (seen.controlType == controlType && seen.name == name)
                return std::move (seen.element);

        ADD_FAILURE() << "no " << controlTypeName (controlType) << " '" << name << "'";
        return {};
    }

    // The window's elements once they read as expected, or as they last read.
    std::vector<std::string> windowOnceItReads (const std::vector<std::string>& expected)
    {
        std::vector<std::string> lines;
        runMessagesUntil ([&] { return (lines = linesOf (walkWindow())) == expected; });
        return lines;
    }

    // Only here, in the program's folder: the framework loads UI Automation by name, and gets this.
    const HMODULE uiaCore = LoadLibraryW (L"UIAutomationCore.dll");
    const fs::path logFolder { velkor::getLogFolder() };
    MainWin window { []() -> std::unique_ptr<juce::Component> { return std::make_unique<MainComponent>(); } };
};
} // namespace

// The stand-in for UI Automation's core is what the framework talks to, or the test reads nothing.
TEST_F (ScreenReaderTree, TalksToTheStandInBesideTheTestProgram)
{
    ASSERT_NE (uiaCore, nullptr);
    EXPECT_EQ (folderOf (uiaCore), folderOf (nullptr));
    EXPECT_TRUE (windowElement());
}

// Every element a reader meets, in reading order: each named, of its control type, with an id of
// its own that does not carry the window's title, focusable only where the keyboard reaches, the
// tabs in a tab control with the current one selected and each one's place among the five.
TEST_F (ScreenReaderTree, ShowsEveryElementNamedAsATabControlOfPages)
{
    const auto expected = linesOf (reader::expectedWindow (0));
    EXPECT_EQ (windowOnceItReads (expected), expected);
}

// Only the control that holds the keyboard focus says it has it: the window as it opens, then the
// button a reader moves the focus to, not the page it is on nor the window.
TEST_F (ScreenReaderTree, OnlyTheFocusedControlSaysItHasTheFocus)
{
    std::vector<std::string> focused;
    const auto onlyThisHasTheFocus = [&] (const std::string& name)
    {
        return [&focused, this, name]
        {
            focused.clear();

            for (const auto& seen : walkWindow())
                if (seen.hasFocus)
                    focused.push_back (seen.name);

            return focused == std::vector<std::string> { name };
        };
    };

    EXPECT_TRUE (runMessagesUntil (onlyThisHasTheFocus (velkor::test::expected::windowTitle)))
        << "with the focus: " << ::testing::PrintToString (focused);

    for (const auto* name : { tabSpecs[0].secondButton, tabSpecs[0].firstButton, tabSpecs[0].thirdButton })
    {
        SCOPED_TRACE (name);
        const auto button = find (uia::buttonControlType, name);
        ASSERT_TRUE (button);
        const auto fragment = button.as<IRawElementProviderFragment> (IID_IRawElementProviderFragment);
        ASSERT_TRUE (fragment);
        EXPECT_EQ (fragment->SetFocus(), S_OK);
        EXPECT_TRUE (runMessagesUntil (onlyThisHasTheFocus (name)))
            << "with the focus: " << ::testing::PrintToString (focused);
    }
}

// Choosing a tab through its SelectionItem pattern shows its page, with that tab selected; a
// page button's Invoke pattern presses it as a click does, with a click's log line.
TEST_F (ScreenReaderTree, ChoosesEachTabAndPressesAButtonAsAClickWould)
{
    for (size_t tab = tabSpecs.size(); tab-- > 0;)
    {
        SCOPED_TRACE (tabSpecs[tab].name);
        const auto element = find (uia::tabItemControlType, tabSpecs[tab].name);
        ASSERT_TRUE (element);
        const auto item = patternOf<uia::SelectionItemProvider> (*element.get(), UIA_SelectionItemPatternId,
                                                                 uia::selectionItemProviderId);
        ASSERT_TRUE (item);
        EXPECT_EQ (item->Select(), S_OK);

        const auto expected = linesOf (reader::expectedWindow (tab));
        EXPECT_EQ (windowOnceItReads (expected), expected);
    }

    const auto button = find (uia::buttonControlType, tabSpecs[0].thirdButton);
    ASSERT_TRUE (button);
    const auto invoke = patternOf<uia::InvokeProvider> (*button.get(), UIA_InvokePatternId, uia::invokeProviderId);
    ASSERT_TRUE (invoke);
    EXPECT_EQ (invoke->Invoke(), S_OK);

    const auto startupLog = logFolder / "startup.log";
    const std::vector<std::string> clickLine { "Nguoi dung bam nut tren GUI (stub)" };
    EXPECT_TRUE (runMessagesUntil ([&] { return fs::exists (startupLog); }));
    EXPECT_EQ (velkor::test::readLogMessages (startupLog), clickLine);
}

int main (int argc, char* argv[])
{
    testing::InitGoogleTest (&argc, argv);
    const juce::ScopedJuceInitialiser_GUI framework;
    return velkor::test::runSelectedTests();
}
