// The framework's list of faces, as a program sees it through the font calls: the order of the
// families and of each family's styles, and the default families chosen from it. The fixture is a
// folder of faces made for the test, copies of one face under other names: names whose order as code
// points is not their order ignoring case or as signed bytes, and names that hold "Sans" in a case of
// their own, one of them with a letter outside ASCII whose capital is an ASCII one.
#include "support/ChildProcess.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <clocale>
#include <cstdint>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

const fs::path baseFace = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

void appendBigEndian16 (std::string& bytes, uint32_t value)
{
    bytes.push_back (static_cast<char> ((value >> 8) & 0xff));
    bytes.push_back (static_cast<char> (value & 0xff));
}

void writeBigEndian32 (std::string& bytes, size_t at, uint32_t value)
{
    for (size_t i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char> ((value >> (24 - 8 * i)) & 0xff);
}

// UTF-8 to UTF-16 big-endian, as a Windows name record holds it (the fixture's names are in the BMP).
std::string utf16BigEndian (const juce::String& text)
{
    std::string bytes;

    for (auto c : text)
        appendBigEndian16 (bytes, static_cast<uint32_t> (c));

    return bytes;
}

// A 'name' table with the family (name 1) and the style (name 2), for Windows, Unicode, US English.
std::string nameTable (const juce::String& family, const juce::String& style)
{
    const std::string strings[] { utf16BigEndian (family), utf16BigEndian (style) };
    std::string table;
    appendBigEndian16 (table, 0); // format
    appendBigEndian16 (table, 2); // records
    appendBigEndian16 (table, 6 + 2 * 12); // where the strings begin
    uint32_t offset = 0;

    for (uint32_t nameId = 1; nameId <= 2; ++nameId)
    {
        const auto& text = strings[nameId - 1];

        for (const uint32_t field : { 3u, 1u, 0x409u, nameId, static_cast<uint32_t> (text.size()), offset })
            appendBigEndian16 (table, field);

        offset += static_cast<uint32_t> (text.size());
    }

    return table + strings[0] + strings[1];
}

// A copy of the base face that goes by the family and style given: its 'name' table replaced by one
// appended at the end of the file (FreeType and fontconfig read the table where the directory says).
void writeRenamedFace (const fs::path& file, const juce::String& family, const juce::String& style)
{
    std::ifstream in (baseFace, std::ios::binary);
    std::string font { std::istreambuf_iterator<char> (in), {} };
    ASSERT_GT (font.size(), 12u) << baseFace;

    while (font.size() % 4 != 0)
        font.push_back (0);

    const auto tables = (static_cast<unsigned char> (font[4]) << 8) | static_cast<unsigned char> (font[5]);
    const auto table = nameTable (family, style);

    for (size_t record = 12; record < 12 + 16 * static_cast<size_t> (tables); record += 16)
    {
        if (font.compare (record, 4, "name") != 0)
            continue;

        writeBigEndian32 (font, record + 8, static_cast<uint32_t> (font.size()));
        writeBigEndian32 (font, record + 12, static_cast<uint32_t> (table.size()));
        std::ofstream (file, std::ios::binary) << font << table;
        return;
    }

    FAIL() << baseFace << " has no 'name' table";
}

struct Face
{
    const char* family;
    const char* style;
};

// Written out of order, as a folder lists them.
const Face fixtureFaces[] {
    { "Zeta", "Condensed" },
    { "\xc3\x84rger", "Regular" },
    { "Zeta", "bold oblique" },
    { "alpha", "Regular" },
    { "Zeta", "Italic" },
    { "Grotesk \xc5\xbf"
      "ans",
      "Regular" },
    { "Zeta", "Bold" },
    { "Omega", "Regular" },
    { "AAA sAnS", "Regular" },
    { "Zeta", "Regular" },
    { "Zeta", "Book" },
};

juce::StringArray utf8Strings (std::initializer_list<const char*> texts)
{
    juce::StringArray strings;

    for (const auto* text : texts)
        strings.add (juce::String::fromUTF8 (text));

    return strings;
}

juce::String defaultFamily (const juce::String& name)
{
    return juce::Font::getDefaultTypefaceForFont (juce::Font (name, 12.0f, juce::Font::plain))->getName();
}

enum class ListedFrom
{
    fontFiles,
    fontconfigCaches
};

void PrintTo (ListedFrom listedFrom, std::ostream* out)
{
    *out << (listedFrom == ListedFrom::fontFiles ? "from the font files" : "from fontconfig's caches");
}

// One list per process: each case is a test of its own, which CTest runs alone.
class FontList : public testing::TestWithParam<ListedFrom>
{
protected:
    void SetUp() override
    {
        // The character locale Velkor runs with: in it the capital of U+017F (long s) is 'S'.
        ASSERT_NE (std::setlocale (LC_CTYPE, "C.UTF-8"), nullptr);
        environment.set ("HOME", home.path().string());
        environment.set ("XDG_CACHE_HOME", (home.path() / ".cache").string());
        environment.set ("JUCE_FONT_PATH", faces.path().string());

        for (size_t i = 0; i < std::size (fixtureFaces); ++i)
            writeRenamedFace (faces.path() / ("face-" + std::to_string (i) + ".ttf"),
                              juce::String::fromUTF8 (fixtureFaces[i].family),
                              juce::String::fromUTF8 (fixtureFaces[i].style));

        if (GetParam() == ListedFrom::fontconfigCaches)
        {
            // Cached as fc-cache caches a font folder installed for the account, in the cache folder
            // of the account's that the system's fonts.conf names (told of no other: as root it would
            // write the system's).
            const auto cacheFolder = home.path() / ".cache" / "fontconfig";
            const auto settings = home.path() / "fonts.conf";
            velkor::test::writeFile (settings, "<fontconfig><dir>" + faces.path().string() + "</dir><cachedir>"
                                                   + cacheFolder.string() + "</cachedir></fontconfig>\n");
            auto childEnvironment = velkor::test::minimalEnvironment();
            childEnvironment["HOME"] = home.path().string();
            childEnvironment["FONTCONFIG_FILE"] = settings.string();
            ASSERT_EQ (velkor::test::runToEnd ({ "/usr/bin/fc-cache", faces.path().string() }, childEnvironment), 0);
            ASSERT_FALSE (fs::is_empty (cacheFolder));
        }
    }

    velkor::test::TempFolder home, faces;
    velkor::test::ScopedEnvironment environment;
};

TEST_P (FontList, OrderAndDefaultFamiliesAsTheirNamesGive)
{
    juce::Typeface::startListingSystemFonts();

    // fontconfig's caches hold the names as UTF-8; FreeType gives a face's Windows names in ASCII,
    // with '?' for any other character.
    const auto fromCaches = GetParam() == ListedFrom::fontconfigCaches;
    const auto* longSans = fromCaches ? "Grotesk \xc5\xbf"
                                        "ans"
                                      : "Grotesk ?ans";
    const auto* umlaut = fromCaches ? "\xc3\x84rger" : "?rger";

    // By code points: capitals before small letters, U+00C4 after both ('?' before all).
    const auto families = fromCaches ? utf8Strings ({ "AAA sAnS", longSans, "Omega", "Zeta", "alpha", umlaut })
                                     : utf8Strings ({ umlaut, "AAA sAnS", longSans, "Omega", "Zeta", "alpha" });
    EXPECT_EQ (juce::Font::findAllTypefaceNames().joinIntoString (" | "), families.joinIntoString (" | "));

    // "Regular", "Roman", "Book", then those with "Bold", then with "Italic" (in any case), then the
    // rest, each kind by code points.
    EXPECT_EQ (juce::Font::findAllTypefaceStyles ("Zeta").joinIntoString (" | "),
               "Regular | Book | Bold | bold oblique | Italic | Condensed");

    struct Case
    {
        const char* what;
        juce::String name;
        const char* family;
    };

    const Case cases[] {
        // Of the sans-serif families (those holding "Sans" in any case), the first by the last rule.
        { "sans-serif", juce::Font::getDefaultSansSerifFontName(), "AAA sAnS" },
        // Of the rest, none that the rules name: the first; so neither sans-serif family may be among
        // them (from the caches, the one with U+017F, whose capital is 'S', is sans-serif).
        { "serif", juce::Font::getDefaultSerifFontName(), fromCaches ? "Omega" : umlaut },
    };

    for (const auto& c : cases)
        EXPECT_EQ (defaultFamily (c.name), juce::String::fromUTF8 (c.family)) << c.what;
}

INSTANTIATE_TEST_SUITE_P (Listed, FontList, testing::Values (ListedFrom::fontFiles, ListedFrom::fontconfigCaches),
                          [] (const auto& listed)
                          { return listed.param == ListedFrom::fontFiles ? "FromFontFiles" : "FromFontconfigCaches"; });
} // namespace
