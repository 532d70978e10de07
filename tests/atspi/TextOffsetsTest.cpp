// What a reader's review commands read of a label, by character offset.
#include "TextOffsets.h"

#include <gtest/gtest.h>

namespace
{
using velkor::atspi::TextBoundary;
using velkor::atspi::TextGranularity;
using velkor::atspi::TextPart;

// a b _ _ c d _ e f: two spaces after the first word, one after the second.
const std::u32string text = U"ab  cd ef";

struct BoundaryCase
{
    int offset;
    TextBoundary boundary;
    // The characters, then their start and their end, the end being one past the last character.
    TextPart part;
};

// By wordStart a part runs from one word's start to the next one's, so it carries the spaces after
// it; by wordEnd it runs from one word's end to the next one's, so it carries those before. Offset
// 3 by wordEnd thus gives 2 to 6, from the end of "ab" to the end of "cd".
const BoundaryCase boundaryCases[] {
    { 0, TextBoundary::wordStart, { U"ab  ", 0, 4 } },
    { 2, TextBoundary::wordStart, { U"ab  ", 0, 4 } }, // in the spaces: the word before, with them
    { 4, TextBoundary::wordStart, { U"cd ", 4, 7 } },
    { 8, TextBoundary::wordStart, { U"ef", 7, 9 } },
    { 9, TextBoundary::wordStart, { U"ef", 7, 9 } }, // the end of the text: its last word
    { 0, TextBoundary::wordEnd, { U"ab", 0, 2 } },
    { 3, TextBoundary::wordEnd, { U"  cd", 2, 6 } },
    { 7, TextBoundary::wordEnd, { U" ef", 6, 9 } },
    { 4, TextBoundary::character, { U"c", 4, 5 } },
    { 9, TextBoundary::character, {} }, // past the last character
    { 3, TextBoundary::lineStart, { text, 0, 9 } },
    { 3, TextBoundary::lineEnd, { text, 0, 9 } },
    { -1, TextBoundary::wordStart, {} },
    { 10, TextBoundary::lineStart, {} },
};

struct GranularityCase
{
    int offset;
    TextGranularity granularity;
    TextPart part;
};

// Here a word comes without its spaces. Offset 3, the second of two spaces, gives an empty part at
// 3, and the end of the text, 9, gives the default part, where wordStart above gives the last
// word.
const GranularityCase granularityCases[] {
    { 5, TextGranularity::word, { U"cd", 4, 6 } },
    { 4, TextGranularity::word, { U"cd", 4, 6 } },
    { 8, TextGranularity::word, { U"ef", 7, 9 } },
    { 3, TextGranularity::word, { U"", 3, 3 } },
    { 1, TextGranularity::character, { U"b", 1, 2 } },
    { 6, TextGranularity::line, { text, 0, 9 } },
    { 9, TextGranularity::word, {} },
    { -2, TextGranularity::character, {} },
};
} // namespace

TEST (LabelText, PartsAtAnOffsetByBoundary)
{
    for (const auto& c : boundaryCases)
    {
        SCOPED_TRACE (::testing::Message() << "offset " << c.offset << ", boundary " << static_cast<int> (c.boundary));
        EXPECT_EQ (velkor::atspi::textAtOffset (text, c.offset, c.boundary), c.part);
    }
}

TEST (LabelText, PartsAtAnOffsetByGranularity)
{
    for (const auto& c : granularityCases)
    {
        SCOPED_TRACE (::testing::Message()
                      << "offset " << c.offset << ", granularity " << static_cast<int> (c.granularity));
        EXPECT_EQ (velkor::atspi::stringAtOffset (text, c.offset, c.granularity), c.part);
    }
}

TEST (LabelText, TextBetweenOffsetsCountsCharactersNotBytes)
{
    // The dash is character 5 of 10 but three bytes in UTF-8, so counting bytes would shift what
    // follows it.
    const std::u32string withDash = U"json \u2014 C.1";

    EXPECT_EQ (velkor::atspi::textBetween (withDash, 5, 6), U"\u2014");
    // An end of -1 means the end of the text.
    EXPECT_EQ (velkor::atspi::textBetween (withDash, 0, -1), withDash);
    // An end beyond the text is cut to its length, here 10.
    EXPECT_EQ (velkor::atspi::textBetween (withDash, 7, 100), U"C.1");
    // A negative start counts as 0.
    EXPECT_EQ (velkor::atspi::textBetween (withDash, -3, 4), U"json");
    // A start after the end gives nothing; the two are not swapped.
    EXPECT_EQ (velkor::atspi::textBetween (withDash, 6, 2), U"");
}
