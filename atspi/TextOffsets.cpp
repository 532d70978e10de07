/*
 * Cuts a one-line text into the pieces a reader asks for by offset. Two small tests say whether a
 * word starts or ends at a position; textAtOffset hands one of them to a shared search, while
 * stringAtOffset uses both to find the bare word. Positions lie between characters, so they run
 * from 0 to the length, and an end is exclusive.
 */
#include "TextOffsets.h"

#include <algorithm>

namespace velkor::atspi
{

namespace
{
    bool isSpace (char32_t c)
    {
        return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == U'\u00a0';
    }

    int length (const std::u32string& text)
    {
        return static_cast<int> (text.size());
    }

    TextPart partOf (const std::u32string& text, int start, int end)
    {
        return { text.substr (static_cast<size_t> (start), static_cast<size_t> (end - start)), start, end };
    }

    // A position equal to the length is never a start, and is tested first so that the text is not
    // read there.
    bool wordStartsAt (const std::u32string& text, int i)
    {
        return i < length (text) && ! isSpace (text[static_cast<size_t> (i)])
               && (i == 0 || isSpace (text[static_cast<size_t> (i - 1)]));
    }

    // The mirror case: 0 is never an end, but the length is one when the last character is not a
    // space.
    bool wordEndsAt (const std::u32string& text, int i)
    {
        return i > 0 && ! isSpace (text[static_cast<size_t> (i - 1)])
               && (i == length (text) || isSpace (text[static_cast<size_t> (i)]));
    }

    // From the last boundary at or before the offset (else the text's start) to the first after it
    // (else the text's end).
    TextPart betweenBoundaries (const std::u32string& text, int offset, bool (*isBoundary) (const std::u32string&, int))
    {
        // The end begins one past the offset, so a boundary at the offset itself opens the part
        // and does not close it.
        auto start = offset, end = offset + 1;

        while (start > 0 && ! isBoundary (text, start))
            --start;

        while (end < length (text) && ! isBoundary (text, end))
            ++end;

        // An offset at the text's end puts end one too far, hence the min.
        return partOf (text, start, std::min (end, length (text)));
    }
} // namespace

std::u32string textBetween (const std::u32string& text, int start, int end)
{
    start = std::clamp (start, 0, length (text));
    // An end before the start is raised to it and gives empty text: 3 to 1 becomes 3 to 3.
    end = end < 0 ? length (text) : std::clamp (end, start, length (text));
    return text.substr (static_cast<size_t> (start), static_cast<size_t> (end - start));
}

TextPart textAtOffset (const std::u32string& text, int offset, TextBoundary boundary)
{
    // The position after the last character, where a caret may stand, still has a word and a line
    // but no character.
    if (offset < 0 || offset > length (text) || (offset == length (text) && boundary == TextBoundary::character))
        return {};

    switch (boundary)
    {
        case TextBoundary::character: return partOf (text, offset, offset + 1);

        // In "one two", offset 1 gives "one " from 0 to 4.
        case TextBoundary::wordStart: return betweenBoundaries (text, offset, wordStartsAt);
        // In "one two", offset 4 gives " two" from 3 to 7, as the last word end before it is at 3.
        case TextBoundary::wordEnd: return betweenBoundaries (text, offset, wordEndsAt);
        // One line, and one sentence as far as a reader needs.
        case TextBoundary::sentenceStart:
        case TextBoundary::sentenceEnd:
        case TextBoundary::lineStart:
        case TextBoundary::lineEnd: break;
    }

    return partOf (text, 0, length (text));
}

TextPart stringAtOffset (const std::u32string& text, int offset, TextGranularity granularity)
{
    // Unlike textAtOffset, the text's end is outside for every granularity, so the character at
    // the offset can be read below.
    if (offset < 0 || offset >= length (text))
        return {};

    switch (granularity)
    {
        case TextGranularity::character: return partOf (text, offset, offset + 1);

        case TextGranularity::word:
        {
            // The word the offset is in; in the spaces between words, nothing.
            if (isSpace (text[static_cast<size_t> (offset)]))
                return partOf (text, offset, offset);

            auto start = offset, end = offset;

            // Neither loop needs a bounds check: the offset is on a non-space, so a start is met
            // at 0 at the latest and an end at the length. Offset 5 in "one two" gives 4 to 7.
            while (! wordStartsAt (text, start))
                --start;

            while (! wordEndsAt (text, end))
                ++end;

            return partOf (text, start, end);
        }

        case TextGranularity::sentence:
        case TextGranularity::line:
        case TextGranularity::paragraph: break;
    }

    return partOf (text, 0, length (text));
}

} // namespace velkor::atspi
