// The font files the program reads to draw its text, and that what it draws is what it drew when it
// read every font file there is: the framework's list of faces comes from fontconfig's cache of each
// font folder where there is one, and from the files themselves where there is not.
#include "VelkorOnDisplay.h"

#include "Screenshot.h"
#include "SystemCallTrace.h"
#include "TabSpec.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <numeric>
#include <set>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using velkor::test::Environment;

// The files the framework reads as fonts: TrueType, OpenType, Type 1 and PCF, by their extensions.
bool isFontFile (const fs::path& file)
{
    auto extension = file.extension().string();
    std::transform (extension.begin(), extension.end(), extension.begin(),
                    [] (unsigned char c) { return std::tolower (c); });
    return extension == ".ttf" || extension == ".otf" || extension == ".pfb" || extension == ".pcf";
}

// Every font file in the folders and below them, by the paths the folders give.
std::set<fs::path> fontFilesIn (const std::vector<fs::path>& folders)
{
    std::set<fs::path> files;

    for (const auto& folder : folders)
        if (fs::is_directory (folder))
            for (const auto& entry :
                 fs::recursive_directory_iterator (folder, fs::directory_options::follow_directory_symlink))
                if (entry.is_regular_file() && isFontFile (entry.path()))
                    files.insert (entry.path());

    return files;
}

// The system's font folders, as the framework reads them from fonts.conf (the home folder's are
// the test's own, and empty).
const std::vector<fs::path> systemFontFolders { "/usr/share/fonts", "/usr/local/share/fonts" };

// A family that no folder of the system's holds alone: with only it, the framework takes its
// sans-serif family by the last of its rules (the first family whose name contains "Sans").
const fs::path urwFonts = "/usr/share/fonts/opentype/urw-base35";

// How many pixels differ between two captures of the same size; -1 when their sizes differ.
long differingPixels (const velkor::test::ScreenCapture& a, const velkor::test::ScreenCapture& b)
{
    if (a.width != b.width || a.height != b.height)
        return -1;

    return std::inner_product (a.pixels.begin(), a.pixels.end(), b.pixels.begin(), 0L, std::plus<>(),
                               std::not_equal_to<>());
}
} // namespace

class Fonts : public VelkorOnDisplay
{
protected:
    fs::path fontconfigCacheFolder() const { return home / ".cache" / "fontconfig"; }

    // The family fontconfig names first for a font file, as FreeType does.
    std::string familyOf (const fs::path& file)
    {
        const auto output = scratch.path() / "family";
        velkor::test::ChildProcess scan ({ "/usr/bin/fc-scan", "--format", "%{family[0]}", file.string() },
                                         velkor::test::minimalEnvironment(), "/dev/null", output.string());
        EXPECT_EQ (scan.waitForExit (std::chrono::seconds (30)), 0) << file;
        std::ifstream in (output);
        return { std::istreambuf_iterator<char> (in), {} };
    }

    // The system's font folders under other paths (links to them), which no cache of fontconfig's is
    // for: the framework given these reads every font file in them.
    std::vector<fs::path> systemFontFoldersByOtherPaths()
    {
        std::vector<fs::path> links;

        for (const auto& folder : systemFontFolders)
        {
            links.push_back (scratch.path() / "linked-fonts" / folder.relative_path());
            fs::create_directories (links.back().parent_path());
            fs::create_directory_symlink (folder, links.back());
        }

        return links;
    }

    // A copy of the URW fonts in a folder of the test's own, which fontconfig has not cached yet.
    fs::path copyOfUrwFonts()
    {
        const auto copy = scratch.path() / "urw-fonts";
        fs::create_directories (copy);

        for (const auto& entry : fs::directory_iterator (urwFonts))
            if (isFontFile (entry.path()))
                fs::copy_file (entry.path(), copy / entry.path().filename());

        return copy;
    }

    // fontconfig caches the folder as it does when fonts are installed, in the account's own cache
    // folder (one of those the system's fonts.conf names).
    void cacheWithFontconfig (const fs::path& folder)
    {
        const auto settings = scratch.path() / "fonts.conf";
        velkor::test::writeFile (settings, "<fontconfig><dir>" + folder.string() + "</dir><cachedir>"
                                               + fontconfigCacheFolder().string() + "</cachedir></fontconfig>\n");
        auto environment = velkor::test::minimalEnvironment();
        environment["HOME"] = home.string();
        environment["FONTCONFIG_FILE"] = settings.string();
        ASSERT_EQ (velkor::test::runToEnd ({ "/usr/bin/fc-cache", folder.string() }, environment), 0);
        ASSERT_FALSE (fs::is_empty (fontconfigCacheFolder()));
    }

    static Environment withFontFolders (const std::vector<fs::path>& folders)
    {
        std::string path;

        for (const auto& folder : folders)
        {
            if (! path.empty())
                path += ';';

            path += folder.string();
        }

        return { { "JUCE_FONT_PATH", path } };
    }

    // The font files a run opens, from its start until its window has painted all it shows, and its
    // end.
    std::set<fs::path> fontFilesOpenedBy (const Environment& environment)
    {
        std::set<fs::path> fonts;

        for (const auto& file : velkor::test::readOpenedFiles (traceOfOpens (environment)))
            if (isFontFile (file))
                fonts.insert (file);

        return fonts;
    }

    // The files a run opens, traced from its start until its window has painted all it shows, and
    // its end.
    fs::path traceOfOpens (const Environment& environment)
    {
        const auto trace = scratch.path() / ("opened-" + std::to_string (++traces));
        const auto command = velkor::test::straceOpensCommandLine (trace, { velkor::test::velkorExecutable() });
        auto& velkor = startVelkor ({ .arguments = { command.begin() + 1, command.end() },
                                      .extraEnvironment = environment,
                                      .program = command.front() });
        const auto window = velkor.waitForWindow();
        EXPECT_NE (window, 0u) << velkor.standardError();

        if (window != 0)
        {
            EXPECT_TRUE (waitForPaint (onScreen (window, layoutOf (window).description)));
            EXPECT_TRUE (waitUntilAtRest (velkor));
            probe.requestClose (window);
            EXPECT_EQ (waitForExit (velkor), 0);
        }

        EXPECT_TRUE (
            velkor::test::waitUntil ([&] { return velkor::test::traceHasEnded (trace); }, std::chrono::seconds (60)));
        return trace;
    }

    // The whole window as it shows each page, the first as it opens, the others chosen by their tabs,
    // each once the program has drawn it and come to rest.
    std::vector<velkor::test::ScreenCapture> everyPage (const Environment& environment)
    {
        auto& velkor = startVelkor ({ .extraEnvironment = environment });
        const auto window = velkor.waitForWindow();
        EXPECT_NE (window, 0u) << velkor.standardError();

        if (window == 0)
            return {};

        const auto layout = layoutOf (window);
        const auto description = onScreen (window, layout.description);
        EXPECT_TRUE (waitForPaint (description));
        std::vector<velkor::test::ScreenCapture> pages;

        for (size_t tab = 0; tab < tabSpecs.size(); ++tab)
        {
            if (tab > 0)
                clickOn (window, layout.tabButtons[tab]);

            probe.moveTo (description.x + description.width / 2, description.y + description.height / 2);
            EXPECT_TRUE (waitUntilAtRest (velkor)) << tabSpecs[tab].name;
            pages.push_back (probe.capture (probe.boundsOnScreen (window)));
        }

        probe.requestClose (window);
        EXPECT_EQ (waitForExit (velkor), 0);
        return pages;
    }

    int traces = 0;
};

TEST_F (Fonts, OnlyTheFilesItDrawsWithAreOpened)
{
#ifndef NDEBUG
    // The checked build's framework stops a traced program at its first assertion (see WriteOrder).
    GTEST_SKIP() << "a build with the framework's assertions cannot run under a tracer";
#endif

    const auto linked = systemFontFoldersByOtherPaths();
    const auto urw = copyOfUrwFonts();

    struct Case
    {
        const char* what;
        Environment environment;
        std::vector<fs::path> folders;
        bool cachedFirst; // fontconfig caches the folders before the run
        bool fromCaches; // the run reads the names from fontconfig's caches, not from the files
    };

    const Case cases[] {
        { "the system's font folders", {}, systemFontFolders, false, true },
        { "the same folders by paths fontconfig has no cache for", withFontFolders (linked), linked, false, false },
        { "a folder of the URW fonts that fontconfig has not cached",
          withFontFolders ({ urw }),
          { urw },
          false,
          false },
        { "the same folder once fontconfig has cached it", withFontFolders ({ urw }), { urw }, true, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);

        if (c.cachedFirst)
            for (const auto& folder : c.folders)
                cacheWithFontconfig (folder);

        const auto opened = fontFilesOpenedBy (c.environment);

        if (! c.fromCaches)
        {
            EXPECT_EQ (opened, fontFilesIn (c.folders)) << "the framework reads every font file where no cache answers";
            continue;
        }

        // The faces of the one family it draws its text with: regular, bold, italic and bold italic at most.
        EXPECT_GE (opened.size(), 1u);
        EXPECT_LE (opened.size(), 4u);
        std::set<std::string> families;

        for (const auto& file : opened)
            families.insert (familyOf (file));

        EXPECT_EQ (families.size(), 1u) << "the font files opened hold more than one family";
    }
}

// The list of faces is read on a thread of its own while the start goes on: the message thread opens
// neither fontconfig's settings nor its caches, nor the font files of a folder without a cache, but
// only the faces it draws with.
TEST_F (Fonts, TheListIsReadAwayFromTheMessageThread)
{
#ifndef NDEBUG
    GTEST_SKIP() << "a build with the framework's assertions cannot run under a tracer";
#endif

    const auto urw = copyOfUrwFonts();

    struct Case
    {
        const char* what;
        Environment environment;
    };

    const Case cases[] {
        { "the system's font folders, read from fontconfig's caches", {} },
        { "a folder of the URW fonts that fontconfig has not cached, read file by file", withFontFolders ({ urw }) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        std::vector<fs::path> listSources;
        std::set<fs::path> fontFiles;

        for (const auto& file :
             velkor::test::readOpenedFiles (traceOfOpens (c.environment), velkor::test::OpenedBy::firstThread))
        {
            if (isFontFile (file))
                fontFiles.insert (file);
            else if (file.filename() == "fonts.conf" || file.extension().string().starts_with (".cache-"))
                listSources.push_back (file);
        }

        EXPECT_EQ (listSources, std::vector<fs::path>()) << "the message thread read fontconfig's files";
        EXPECT_GE (fontFiles.size(), 1u) << "the message thread opened no face to draw with";
        EXPECT_LE (fontFiles.size(), 4u) << "the message thread opened more than one family's faces";
    }
}

TEST_F (Fonts, PixelsAsWhenEveryFontFileIsRead)
{
    const auto linked = systemFontFoldersByOtherPaths();
    const auto urw = copyOfUrwFonts();

    struct Case
    {
        const char* what;
        Environment everyFileRead, fromCaches;
        std::vector<fs::path> foldersToCache; // after the run that reads every file
    };

    const Case cases[] {
        { "the system's fonts", withFontFolders (linked), {}, {} },
        { "only the URW fonts (a family chosen by the last rule)",
          withFontFolders ({ urw }),
          withFontFolders ({ urw }),
          { urw } },
    };

    std::vector<std::vector<velkor::test::ScreenCapture>> drawn;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto everyFileRead = everyPage (c.everyFileRead);

        for (const auto& folder : c.foldersToCache)
            cacheWithFontconfig (folder);

        const auto fromCaches = everyPage (c.fromCaches);
        ASSERT_EQ (fromCaches.size(), tabSpecs.size());
        ASSERT_EQ (everyFileRead.size(), tabSpecs.size());

        for (size_t page = 0; page < tabSpecs.size(); ++page)
        {
            EXPECT_EQ (differingPixels (fromCaches[page], everyFileRead[page]), 0) << tabSpecs[page].name;

            if (fromCaches[page] != everyFileRead[page])
            {
                const auto folder = fs::path (VELKOR_SCREENSHOT_DIR) / "fonts";
                const auto name = std::to_string (&c - cases) + "-" + tabSpecs[page].name;
                velkor::test::savePng (fromCaches[page], folder / (name + "-from-caches.png"));
                velkor::test::savePng (everyFileRead[page], folder / (name + "-every-file-read.png"));
            }
        }

        drawn.push_back (fromCaches);
    }

    EXPECT_NE (drawn[0][0], drawn[1][0]) << "the URW fonts were not the ones drawn with";
}
