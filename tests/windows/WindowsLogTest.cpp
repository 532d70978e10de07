// The log and the scan as the Windows build runs them: the shell's roaming application-data folder,
// CreateDirectoryW, the runtime's shared text-mode stream, GetFileAttributesW.
#include "Log.h"
#include "LogFileSystem.h"
#include "QuickScan.h"
#include "ScannerLocation.h"
#include "ScannerPresence.h"
#include "Timestamp.h"

#include "support/Expected.h"
#include "support/LogFiles.h"

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

namespace
{
    // Every test starts without the log folder, which lives in the Wine prefix of the build tree.
    class WindowsLog : public ::testing::Test
    {
    protected:
        WindowsLog() { fs::remove_all (folder); }
        ~WindowsLog() override { fs::remove_all (folder); }

        const fs::path folder { velkor::getLogFolder() };
    };
}

TEST_F (WindowsLog, FolderIsVelkorInTheRoamingApplicationData)
{
    const fs::path appData (velkor::appDataFolder());
    EXPECT_TRUE (appData.is_absolute()) << appData;
    EXPECT_TRUE (fs::is_directory (appData)) << appData;
    EXPECT_EQ (folder, appData / "Velkor");
    EXPECT_EQ (appData.filename(), "Roaming");
}

TEST_F (WindowsLog, LinesLandWithCrLfFromTheTextModeStream)
{
    velkor::logStartup ("abc");
    velkor::logStartup ("one\ntwo");
    velkor::logStartup (std::string ("cut\0here", 8));
    velkor::logStability ("s");
    velkor::logShutdown ("");

    const auto bytes = velkor::test::readBytes (folder / "startup.log");
    ASSERT_EQ (bytes.size(), (26u + 3u) + (26u + 8u) + (26u + 3u));
    EXPECT_EQ (bytes.substr (22, 7), "  abc\r\n");
    EXPECT_EQ (bytes.substr (29 + 22, 12), "  one\r\ntwo\r\n");
    EXPECT_EQ (bytes.substr (29 + 34 + 22), "  cut\r\n");
    EXPECT_TRUE (velkor::test::isTimestamp (bytes.substr (0, 22))) << bytes.substr (0, 22);

    EXPECT_EQ (velkor::test::readLogMessages (folder / "stability.log"), Lines { "s" });
    EXPECT_EQ (velkor::test::readLogMessages (folder / "shutdown.log"), Lines { "" });
}

TEST_F (WindowsLog, AppendsAfterEarlierContent)
{
    fs::create_directory (folder);
    std::ofstream (folder / "startup.log", std::ios::binary) << "earlier\r\n";

    velkor::logStartup ("next");

    const auto bytes = velkor::test::readBytes (folder / "startup.log");
    EXPECT_EQ (bytes.substr (0, 9), "earlier\r\n");
    EXPECT_EQ (bytes.substr (9 + 22), "  next\r\n");
}

TEST_F (WindowsLog, TimestampStaysEnglishUnderAnotherLocale)
{
    const std::string previous = std::setlocale (LC_ALL, nullptr);
    const char* german = nullptr;

    for (const auto* name : { "German_Germany.1252", "German", "de-DE", "deu" })
        if ((german = std::setlocale (LC_ALL, name)) != nullptr)
            break;

    std::tm time {};
    time.tm_year = 2026 - 1900;
    time.tm_mon = 11;
    time.tm_mday = 3;
    time.tm_hour = 14;
    time.tm_min = 5;
    time.tm_sec = 9;
    const auto stamp = velkor::formatTimestamp (time);
    const auto now = velkor::makeTimestamp();
    std::setlocale (LC_ALL, previous.c_str());

    if (german == nullptr)
        GTEST_SKIP() << "the runtime knows no German locale";

    EXPECT_EQ (stamp, "03 Dec 2026 02:05:09PM");
    EXPECT_TRUE (velkor::test::isTimestamp (now)) << now;
}

TEST_F (WindowsLog, ScannerPresenceThroughFileAttributes)
{
    const auto place = fs::temp_directory_path() / "velkor-scanner-test";
    fs::remove_all (place);
    fs::create_directory (place);
    const auto scanner = place / "Velkor-Scanner.exe";
    const auto& missing = velkor::test::expected::scannerMissingLine;
    const auto& start = velkor::test::expected::workerLinePrefix;
    const auto& scan = velkor::test::expected::scanStartLine;

    EXPECT_FALSE (velkor::pathExists (scanner.wstring()));
    velkor::runQuickScan ({ "C:\\a" }, scanner.wstring());

    std::ofstream (scanner) << "";
    EXPECT_TRUE (velkor::pathExists (scanner.wstring()));
    velkor::runQuickScan ({ "C:\\a" }, scanner.wstring());

    fs::remove (scanner);
    fs::create_directory (scanner);
    EXPECT_TRUE (velkor::pathExists (scanner.wstring()));
    velkor::runQuickScan ({ "C:\\a" }, scanner.wstring());

    EXPECT_EQ (velkor::test::readLogMessages (folder / "stability.log"),
               (Lines { scan, start + "C:\\a", missing,
                        scan, start + "C:\\a",
                        scan, start + "C:\\a" }));
    fs::remove_all (place);
}

TEST_F (WindowsLog, DefaultScanWithTheInstalledScannerAbsent)
{
    if (velkor::pathExists (velkor::scannerExecutablePath))
        GTEST_SKIP() << "a scanner is installed";

    velkor::runQuickScan (velkor::defaultPluginFolders());
    EXPECT_EQ (velkor::test::readLogMessages (folder / "stability.log"), velkor::test::expected::defaultScanLines);
}
