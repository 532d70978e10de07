// What an answer repeats of a call is cut short between characters, with a mark, to a limit.
#include "EchoedText.h"

#include <dbus/dbus.h>
#include <gtest/gtest.h>

namespace
{
using velkor::atspi::cutShort;
using velkor::atspi::echoedName;

// The count is of parts, not bytes: 200 two-byte characters make 400 bytes.
std::string repeated (std::string_view part, size_t times)
{
    std::string text;

    for (size_t i = 0; i < times; ++i)
        text += part;

    return text;
}

// Three bytes in UTF-8, so a limit of 255 leaves 252 for the text before it.
const std::string mark = "\u2026";
} // namespace

TEST (EchoedText, IsCutBetweenCharactersWithAMarkWithinTheLimit)
{
    // Limits are in bytes and include the mark. Four-byte characters fill the 252 exactly, as 63 x
    // 4. The letter with combining marks stops at 1 + 125 x 2 = 251, since one more mark would
    // need 253. A limit of 5 leaves two letters.
    const struct
    {
        const char* what;
        std::string text;
        size_t limit;
        std::string cut;
    } cases[] {
        { "shorter than the limit", "org.a11y.atspi.Text", 255, "org.a11y.atspi.Text" },
        { "as long as the limit", std::string (255, 'n'), 255, std::string (255, 'n') },
        { "a byte longer", std::string (256, 'n'), 255, std::string (252, 'n') + mark },
        { "1 MiB", std::string (1024 * 1024, 'n'), 255, std::string (252, 'n') + mark },
        // 252 bytes would end in the middle of the 127th two-byte character: it goes whole.
        { "two-byte characters", repeated ("\u00e9", 200), 255, repeated ("\u00e9", 126) + mark },
        { "four-byte characters", repeated ("\U0010ffff", 100), 255, repeated ("\U0010ffff", 63) + mark },
        { "combining marks", std::string ("A").append (repeated ("\u0301", 300)), 255,
          std::string ("A").append (repeated ("\u0301", 125)).append (mark) },
        { "an override", std::string ("\u202e").append (300, 'x'), 255,
          std::string ("\u202e").append (249, 'x').append (mark) },
        { "a small limit", "abcdefgh", 5, "ab" + mark },
        { "nothing", "", 255, "" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto cut = cutShort (c.text, c.limit);
        EXPECT_EQ (cut, c.cut);
        EXPECT_LE (cut.size(), c.limit);
        // Fails if a cut leaves part of a character behind, which the size check alone would not
        // notice.
        EXPECT_TRUE (dbus_validate_utf8 (cut.c_str(), nullptr));
    }
}

TEST (EchoedText, ANameIsAtMostAsLongAsTheBusAllowsOne)
{
    EXPECT_EQ (echoedName ("org.a11y.atspi.Accessible"), "org.a11y.atspi.Accessible");
    // One-byte characters leave no gap before the mark, so the shortened name fills the limit
    // exactly and the sizes can be compared for equality.
    EXPECT_EQ (echoedName (std::string (4096, 'n')).size(), velkor::atspi::longestName);
}
