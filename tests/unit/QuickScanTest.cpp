/*
 * Runs the quick scan on lists of folders and compares the messages in stability.log, in order,
 * with the expected ones. A scan logs one opening line, then one line per folder, each followed by
 * the missing-scanner line when nothing exists at the scanner's path. Scans append to the log, so
 * a test that checks a single scan has to clear the file first.
 */
#include "support/LogFolderFixture.h"

#include "QuickScan.h"
#include "ScannerLocation.h"

#include "support/Expected.h"
#include "support/LogFiles.h"

#include <fstream>

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

namespace
{
// What stands at the scanner's path during a case. A folder there is expected to count as present,
// just as a file does.
enum class Scanner
{
    absent,
    file,
    folder
};

const std::string& start = velkor::test::expected::workerLinePrefix;
const std::string& missing = velkor::test::expected::scannerMissingLine;
const std::string& scan = velkor::test::expected::scanStartLine;
} // namespace

using QuickScan = LogFolderFixture;

TEST_F (QuickScan, LogsEachFolderAndAMissingScannerInListOrder)
{
    const auto vst3 = std::string ("C:\\Program Files\\Common Files\\VST3");
    const auto vst2 = std::string ("C:\\Program Files\\Common Files\\VST2");

    const struct
    {
        const char* name;
        velkor::FolderList folders;
        Scanner scanner;
        // The whole log after the scan. Folders are neither merged nor sorted: "/x", "/nowhere/at
        // all", "/x" gives the opening line and three pairs, seven messages.
        Lines expected;
    } cases[] {
        { "defaults, scanner absent", velkor::defaultPluginFolders(), Scanner::absent,
          velkor::test::expected::defaultScanLines },
        { "defaults, scanner a file",
          velkor::defaultPluginFolders(),
          Scanner::file,
          { scan, start + vst3, start + vst2 } },
        { "defaults, scanner a folder",
          velkor::defaultPluginFolders(),
          Scanner::folder,
          { scan, start + vst3, start + vst2 } },
        { "empty list", {}, Scanner::absent, { scan } },
        { "a folder twice, one nowhere",
          { "/x", "/nowhere/at all", "/x" },
          Scanner::absent,
          { scan, start + "/x", missing, start + "/nowhere/at all", missing, start + "/x", missing } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A new folder for each case keeps one case's scanner out of the next.
        velkor::test::TempFolder place;
        const auto scanner = place.path() / "Velkor-Scanner.exe";

        if (c.scanner == Scanner::file)
            std::ofstream (scanner) << "";
        else if (c.scanner == Scanner::folder)
            fs::create_directory (scanner);

        // Without this the messages of earlier cases would come first. Removing a file that does
        // not exist, as in the first case, is no error.
        fs::remove (logFolder() / "stability.log");
        velkor::runQuickScan (c.folders, scanner.string());

        EXPECT_EQ (velkor::test::readLogMessages (logFolder() / "stability.log"), c.expected);
    }
}

TEST_F (QuickScan, DefaultsUseTheConfiguredScannerLocation)
{
    const fs::path configured (velkor::scannerExecutablePath);
    ASSERT_TRUE (configured.is_absolute()) << configured;
    ASSERT_EQ (configured.filename(), "Velkor-Scanner.exe");

    // The expected messages include the missing-scanner line, so they hold only where nothing is
    // installed at this path.
    if (fs::exists (configured))
        GTEST_SKIP() << "a scanner is installed at " << configured;

    // Called without a scanner path, the scan falls back to the configured one; the second run
    // must add its lines after those of the first.
    velkor::runQuickScan (velkor::defaultPluginFolders());
    velkor::runQuickScan (velkor::defaultPluginFolders());

    EXPECT_EQ (velkor::test::readLogMessages (logFolder() / "stability.log"), velkor::test::expected::scansInARow (2));
}

TEST (QuickScanFolders, DefaultListIsVst3ThenVst2)
{
    EXPECT_EQ (velkor::defaultPluginFolders(), (velkor::FolderList { "C:\\Program Files\\Common Files\\VST3",
                                                                     "C:\\Program Files\\Common Files\\VST2" }));
}
