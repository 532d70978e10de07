/*
 * Builds the tab container and compares its tabs, pages and buttons with one table of expected
 * texts. Pages are taken apart by readPage, and buttons are pressed by calling onClick directly,
 * so the effect can be checked as soon as the call returns. The click tests read that effect from
 * the files in the fixture's log folder; the others look at layout, tab switching, destruction and
 * what screen readers are given.
 */
#include "PageReader.h"

#include "MainComponent.h"

#include "support/Expected.h"
#include "support/LogFiles.h"
#include "support/LogFolderFixture.h"

#include <functional>
#include <memory>

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

namespace
{
struct TabTexts
{
    const char* name;
    std::array<const char*, 3> buttons;
    const char* description;
};

// Row i belongs to tab i, so the order matters. The bytes e2 80 94 are the UTF-8 form of the em
// dash, U+2014, which is why descriptions and button texts go through fromUTF8 before they are
// compared.
const TabTexts expectedTabs[] {
    { "Soundboard",
      { "Cuoi 1", "Hieu ung: Vo Tay", "WIN-PK" },
      "tiengcuoi.json \xe2\x80\x94 C.1/Leu Leu/TroiOi (stub)" },
    { "Mixer",
      { "Khoa soundcard", "Mo audio an toan", "Luu mixer-f3.xml" },
      "ASIO Link Pro / WASAPI sr=44100 buf=441 (stub)" },
    { "VST",
      { "Quet nhanh VST", "Quet lai toan bo", "Probe VST32 qua Bridge" },
      "ISOLATED SCAN + VST3 adaptive lanes + vst32-compat (stub)" },
    { "YouTube",
      { "Mo YouTube", "Ghi youtube-cmd", "YoutubeExtensions/adblock" },
      "youtube-*.txt IPC + Velkor-YouTube.exe (stub)" },
    { "Log", { "Ghi startup.log", "Ghi stability.log", "Mo %APPDATA%\\Velkor" }, "Splash tat / Dong lenh [] (stub)" },
};
} // namespace

TEST (MainComponent, FiveDarkGreyTabsWithSoundboardCurrent)
{
    MainComponent tabs;

    ASSERT_EQ (tabs.getNumTabs(), 5);
    EXPECT_EQ (tabs.getCurrentTabIndex(), 0);
    EXPECT_EQ (tabs.getCurrentTabName(), "Soundboard");
    EXPECT_EQ (tabs.getOrientation(), juce::TabbedButtonBar::TabsAtTop);

    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ (tabs.getTabNames()[i], expectedTabs[i].name);
        EXPECT_EQ (tabs.getTabBackgroundColour (i), juce::Colour (0xff555555));
    }
}

TEST (MainComponent, EveryPageShowsItsDescriptionAndButtonTexts)
{
    MainComponent tabs;

    for (int i = 0; i < 5; ++i)
    {
        SCOPED_TRACE (expectedTabs[i].name);
        auto* page = tabs.getTabContentComponent (i);
        ASSERT_NE (page, nullptr);

        const auto children = readPage (*page);
        // readPage leaves the description null when a page does not have exactly four children, so
        // this stops the test before the buttons of such a page are dereferenced.
        ASSERT_NE (children.description, nullptr);

        for (size_t b = 0; b < 3; ++b)
            EXPECT_EQ (children.buttons[b]->getButtonText(), juce::String::fromUTF8 (expectedTabs[i].buttons[b]));

        EXPECT_EQ (children.description->getText(), juce::String::fromUTF8 (expectedTabs[i].description));
    }

    const auto dashedDescription = readPage (*tabs.getTabContentComponent (0)).description->getText();
    // Counted from 0: "tiengcuoi.json" fills 0 to 13 and the space is 14, so the dash is at 15.
    // Had its three bytes become three characters, no 0x2014 would be found.
    EXPECT_EQ (dashedDescription.indexOfChar (0x2014), 15) << "one em dash between the file name and C.1";
    // "Mo " is 3 characters, "%APPDATA%" 9, the backslash 1 and "Velkor" 6, which makes 19; a
    // doubled backslash would make 20.
    EXPECT_EQ (readPage (*tabs.getTabContentComponent (4)).buttons[2]->getButtonText().length(), 19)
        << "a single backslash";
}

TEST (MainComponent, EveryPageIsLaidOutWhenTheContainerIs)
{
    MainComponent tabs;
    // One setSize on the container has to reach all five pages, four of which are not current at
    // that moment.
    tabs.setSize (958, 612);

    for (int i = 0; i < 5; ++i)
    {
        auto* page = tabs.getTabContentComponent (i);
        EXPECT_FALSE (page->getBounds().isEmpty()) << expectedTabs[i].name;
        // The third button's place depends on everything above it: 8 + 28 + 4 = 40 for the first
        // button, 40 + 28 + 8 = 76 for the second, 76 + 28 + 8 = 112 for this one. The 16 is the
        // margin of 8 on both sides.
        EXPECT_EQ (readPage (*page).buttons[2]->getBounds(), juce::Rectangle<int> (8, 112, page->getWidth() - 16, 28))
            << expectedTabs[i].name;
    }
}

using PageButtons = LogFolderFixture;

TEST_F (PageButtons, EachPositionDoesTheSameOnEveryPage)
{
    const auto& videoLine = velkor::test::expected::videoSiteLine;
    const auto& clickLine = velkor::test::expected::userClickLine;

    // Indexed by button position, not by page: the first button writes the scan lines and the
    // second the video line, both to stability.log, while the third writes to startup.log alone.
    const struct
    {
        Lines startup, stability;
    } expectedByPosition[] {
        { {}, velkor::test::expected::defaultScanLines },
        { {}, { videoLine } },
        { { clickLine }, {} },
    };

    MainComponent tabs;

    for (int i = 0; i < 5; ++i)
    {
        const auto children = readPage (*tabs.getTabContentComponent (i));

        for (size_t position = 0; position < 3; ++position)
        {
            SCOPED_TRACE (juce::String (expectedTabs[i].name) + " button " + juce::String (position + 1));
            // The folder goes before each click, so the files read below hold the lines of this
            // click alone. A click therefore also has to make the folder again.
            fs::remove_all (logFolder());

            ASSERT_TRUE (children.buttons[position]->onClick != nullptr);
            children.buttons[position]->onClick();

            EXPECT_EQ (velkor::test::readLogMessages (logFolder() / "startup.log"),
                       expectedByPosition[position].startup);
            EXPECT_EQ (velkor::test::readLogMessages (logFolder() / "stability.log"),
                       expectedByPosition[position].stability);
            EXPECT_FALSE (fs::exists (logFolder() / "shutdown.log"));
        }
    }
}

TEST_F (PageButtons, EveryClickActsAnew)
{
    MainComponent tabs;
    const auto children = readPage (*tabs.getTabContentComponent (2));

    for (int click = 0; click < 3; ++click)
    {
        // The logs are kept between rounds here, so the lines add up: three scans in stability.log
        // and three click lines in startup.log.
        children.buttons[0]->onClick();
        children.buttons[2]->onClick();
    }

    EXPECT_EQ (velkor::test::readLogMessages (logFolder() / "stability.log"), velkor::test::expected::scansInARow (3));
    EXPECT_EQ (velkor::test::readLogMessages (logFolder() / "startup.log"),
               Lines (3, velkor::test::expected::userClickLine));
}

using TabSwitching = LogFolderFixture;

TEST_F (TabSwitching, WritesNothing)
{
    MainComponent tabs;
    tabs.setSize (958, 612);

    for (const auto index : { 1, 2, 3, 4, 0, 3 })
    {
        tabs.setCurrentTabIndex (index);
        EXPECT_EQ (tabs.getCurrentContentComponent(), tabs.getTabContentComponent (index));
    }

    // (The framework's desktop-settings query may leave a dconf cache; the program itself writes nothing.)
    EXPECT_FALSE (fs::exists (home.path() / ".config"));
}

TEST (MainComponent, DestroyingTheContainerDestroysEveryPage)
{
    auto tabs = std::make_unique<MainComponent>();
    // A SafePointer turns null when its component is deleted, so it can still be asked once the
    // container is gone, where a plain pointer would dangle.
    std::vector<juce::Component::SafePointer<juce::Component>> pagesAndChildren;

    for (int i = 0; i < 5; ++i)
    {
        auto* page = tabs->getTabContentComponent (i);
        pagesAndChildren.emplace_back (page);

        for (auto* child : page->getChildren())
            pagesAndChildren.emplace_back (child);
    }

    // Five pages with four children each: 5 * (1 + 4) = 25. Without this count, pages that had no
    // children would pass the loop below unnoticed.
    ASSERT_EQ (pagesAndChildren.size(), 25u);
    tabs.reset();

    for (const auto& component : pagesAndChildren)
        EXPECT_EQ (component.getComponent(), nullptr);
}

// What screen readers are told of the tabs and pages: each tab named after its page and the front
// one while its page is current, each page titled with its tab's name, and everything they are shown
// identified by an id of its own that no title has a part in (UI Automation's ids are made of them);
// what the bar draws behind its tabs is not shown at all.
TEST (MainComponent, ScreenReadersKnowEachTabAndPageByItsNameAndId)
{
    MainComponent tabs;
    auto& bar = tabs.getTabbedButtonBar();
    EXPECT_EQ (tabs.getComponentID(), "pages");
    EXPECT_EQ (bar.getComponentID(), "tabs");

    for (auto* child : bar.getChildren())
        EXPECT_EQ (child->isAccessible(), dynamic_cast<juce::Button*> (child) != nullptr) << child->getName();

    // The first 0 is the tab already current; the last one checks that the front tab moves back.
    for (const auto current : { 0, 3, 4, 0 })
    {
        tabs.setCurrentTabIndex (current);

        for (int i = 0; i < 5; ++i)
        {
            SCOPED_TRACE (juce::String (expectedTabs[i].name) + ", current " + juce::String (current));
            auto* tab = bar.getTabButton (i);
            EXPECT_EQ (tab->isFrontTab(), i == current);
            EXPECT_EQ (tab->getButtonText(), expectedTabs[i].name);
            EXPECT_EQ (tab->getComponentID(), expectedTabs[i].name);

            auto* page = tabs.getTabContentComponent (i);
            EXPECT_EQ (page->getTitle(), expectedTabs[i].name);
            EXPECT_EQ (page->getComponentID(), expectedTabs[i].name);

            const auto children = readPage (*page);
            ASSERT_NE (children.description, nullptr);
            EXPECT_EQ (children.description->getComponentID(), "description");

            // The ids count from 1 while b counts from 0, so buttons[0] is "button1"; the same
            // three ids are expected on each page.
            for (size_t b = 0; b < children.buttons.size(); ++b)
            {
                ASSERT_NE (children.buttons[b], nullptr);
                EXPECT_EQ (children.buttons[b]->getComponentID(), "button" + juce::String (b + 1));
            }
        }
    }
}
