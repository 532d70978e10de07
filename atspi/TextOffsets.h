#pragma once

#include <string>

// The parts of a text that a reader asks for by character offset (the Text interface), for a text
// of one line: its characters, words and the line. Offsets count characters, not bytes.
namespace velkor::atspi
{

// How a reader bounds the text it asks for: by a boundary (GetTextAtOffset and the like, AT-SPI's
// TEXT_BOUNDARY_*), or by a granularity (GetStringAtOffset, TEXT_GRANULARITY_*).
enum class TextBoundary : unsigned
{
    character,
    wordStart,
    wordEnd,
    sentenceStart,
    sentenceEnd,
    lineStart,
    lineEnd
};

enum class TextGranularity : unsigned
{
    character,
    word,
    sentence,
    line,
    paragraph
};

struct TextPart
{
    std::u32string text;
    int start = 0, end = 0;

    bool operator== (const TextPart&) const = default;
};

// The characters from start to end (an end of -1, or past the text, is its end).
std::u32string textBetween (const std::u32string& text, int start, int end);

// The part at the offset: a word with the spaces after it (wordStart) or before it (wordEnd), the
// word itself (granularity word), or the whole line; an offset outside the text gives an empty part.
TextPart textAtOffset (const std::u32string& text, int offset, TextBoundary boundary);
TextPart stringAtOffset (const std::u32string& text, int offset, TextGranularity granularity);

} // namespace velkor::atspi
