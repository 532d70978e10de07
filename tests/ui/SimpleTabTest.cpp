/*
 * Makes single pages with no container around them and checks, through readPage, where a page puts
 * its children at several sizes, which texts it shows and which keys its first button takes.
 */
#include "PageReader.h"

#include "SimpleTab.h"

#include <gtest/gtest.h>

namespace
{
using Bounds = juce::Rectangle<int>;

struct LayoutCase
{
    int width, height;
    Bounds label, first, second, third;
};
} // namespace

TEST (SimpleTab, LaysOutLabelAndThreeFullWidthButtonsFromTheTop)
{
    // The numbers follow from a margin of 8, a label of 28, then a slot of 36 for each button with
    // 4 taken off above and below. At 200x60 the area ends at 52: the label fills 8 to 36, the
    // first slot has only 16 left, so its button is 8 high at 40, and the other two slots are
    // empty at 52, which gives 56 with height 0.
    const LayoutCase cases[] {
        { 900, 500, { 8, 8, 884, 28 }, { 8, 40, 884, 28 }, { 8, 76, 884, 28 }, { 8, 112, 884, 28 } },
        { 958, 582, { 8, 8, 942, 28 }, { 8, 40, 942, 28 }, { 8, 76, 942, 28 }, { 8, 112, 942, 28 } },
        { 10, 10, { 8, 8, 0, 0 }, { 8, 12, 0, 0 }, { 8, 12, 0, 0 }, { 8, 12, 0, 0 } },
        { 100, 50, { 8, 8, 84, 28 }, { 8, 40, 84, 0 }, { 8, 46, 84, 0 }, { 8, 46, 84, 0 } },
        { 200, 60, { 8, 8, 184, 28 }, { 8, 40, 184, 8 }, { 8, 56, 184, 0 }, { 8, 56, 184, 0 } },
        { 200, 80, { 8, 8, 184, 28 }, { 8, 40, 184, 28 }, { 8, 76, 184, 0 }, { 8, 76, 184, 0 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + "x" + juce::String (c.height));
        SimpleTab page ("1", "2", "3", "description");
        page.setSize (c.width, c.height);

        const auto children = readPage (page);
        ASSERT_NE (children.description, nullptr);
        EXPECT_EQ (children.description->getBounds(), c.label);
        EXPECT_EQ (children.buttons[0]->getBounds(), c.first);
        EXPECT_EQ (children.buttons[1]->getBounds(), c.second);
        EXPECT_EQ (children.buttons[2]->getBounds(), c.third);
    }
}

TEST (SimpleTab, ShowsItsTextsWithNothingElseSet)
{
    SimpleTab page ("first", "second", "third", juce::String::fromUTF8 ("a \xe2\x80\x94 b"));
    const auto children = readPage (page);
    ASSERT_NE (children.description, nullptr);

    EXPECT_EQ (children.buttons[0]->getButtonText(), "first");
    EXPECT_EQ (children.buttons[1]->getButtonText(), "second");
    EXPECT_EQ (children.buttons[2]->getButtonText(), "third");
    // The text is 7 bytes of UTF-8 but 5 characters.
    EXPECT_EQ (children.description->getText().length(), 5) << "the em dash is one character";

    for (auto* child : page.getChildren())
    {
        EXPECT_TRUE (child->isVisible());
        EXPECT_TRUE (child->getName().isEmpty());
    }
}

// Return and Space press a focused page button (the framework's button answers Return only); other
// keys are left for the window. The click itself follows asynchronously, as the framework's does: the
// end-to-end keyboard tests see its log lines.
TEST (SimpleTab, ReturnAndSpacePressAButtonOtherKeysDoNot)
{
    // Ctrl+Space is to be refused although Space alone is taken: a KeyPress carries its modifiers
    // with it.
    const struct
    {
        juce::KeyPress key;
        bool presses;
    } cases[] {
        { juce::KeyPress (juce::KeyPress::returnKey), true },
        { juce::KeyPress (juce::KeyPress::spaceKey), true },
        { juce::KeyPress (juce::KeyPress::tabKey), false },
        { juce::KeyPress ('a'), false },
        { juce::KeyPress (juce::KeyPress::spaceKey, juce::ModifierKeys::ctrlModifier, 0), false },
    };

    SimpleTab page ("first", "second", "third", "description");
    // Called through juce::Component, where keyPressed is public; being virtual, the call still
    // reaches the button's own version.
    juce::Component& button = *readPage (page).buttons[0];

    for (const auto& c : cases)
        EXPECT_EQ (button.keyPressed (c.key), c.presses) << c.key.getTextDescription();
}
