// The log and the scan as the Windows build runs them: the shell's roaming application-data folder,
// CreateDirectoryW, a CreateFileW handle that appends with full sharing, GetFileAttributesW.
#include "Log.h"
#include "LogFileSystem.h"
#include "QuickScan.h"
#include "ScannerLocation.h"
#include "ScannerPresence.h"
#include "Timestamp.h"

#include "support/BurstLog.h"
#include "support/Expected.h"
#include "support/LogFiles.h"

#include <gtest/gtest.h>

#include <clocale>
#include <iostream>
#include <numeric>
#include <optional>
#include <process.h>
#include <windows.h>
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
    // The members are initialized before this body runs, so folder is already set. Clearing on
    // both sides protects a test from what an interrupted run left and leaves nothing behind
    // afterwards.
    WindowsLog() { fs::remove_all (folder); }
    ~WindowsLog() override { fs::remove_all (folder); }

    // Taken from the code under test, so the fixture clears the same folder that the log functions
    // write to.
    const fs::path folder { velkor::getLogFolder() };
};
} // namespace

TEST_F (WindowsLog, FolderIsVelkorInTheRoamingApplicationData)
{
    const fs::path appData (velkor::appDataFolder());
    EXPECT_TRUE (appData.is_absolute()) << appData;
    // The shell's folder has to exist already; only "Velkor" below it is the log's to create.
    EXPECT_TRUE (fs::is_directory (appData)) << appData;
    EXPECT_EQ (folder, appData / "Velkor");
    EXPECT_EQ (appData.filename(), "Roaming");
}

TEST_F (WindowsLog, LinesLandWithCrLfLineEnds)
{
    velkor::logStartup ("abc");
    velkor::logStartup ("one\ntwo");
    velkor::logStartup (std::string ("cut\0here", 8));
    velkor::logStability ("s");
    // An empty message still makes a line, so shutdown.log must read back as one empty message and
    // not as no messages.
    velkor::logShutdown ("");

    const auto bytes = velkor::test::readBytes (folder / "startup.log");
    // The three lines take 29, 34 and 29 bytes, so they start at 0, 29 and 63; adding 22 to a
    // start skips the timestamp.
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
    // The temporary stream is closed at the end of this statement, so the bytes are on disk before
    // the log opens the file.
    std::ofstream (folder / "startup.log", std::ios::binary) << "earlier\r\n";

    velkor::logStartup ("next");

    const auto bytes = velkor::test::readBytes (folder / "startup.log");
    EXPECT_EQ (bytes.substr (0, 9), "earlier\r\n");
    EXPECT_EQ (bytes.substr (9 + 22), "  next\r\n");
}

namespace
{
// A handle on a file that the test holds open while Velkor writes, as another program would.
struct HeldFile
{
    // Opens the file, or creates it if it is absent. The handle holds append access, so a later
    // writer gets in only if each side shares writing with the other. A failed open leaves
    // INVALID_HANDLE_VALUE for the caller to check.
    HeldFile (const fs::path& path, DWORD sharing)
        : handle (
            CreateFileW (path.c_str(), FILE_APPEND_DATA, sharing, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr))
    {
    }
    ~HeldFile()
    {
        if (handle != INVALID_HANDLE_VALUE)
            CloseHandle (handle);
    }

    // A copy would close the same handle a second time. Deleting the copy operations also leaves
    // the type without a move, which is why the test constructs it in place.
    HeldFile (const HeldFile&) = delete;
    HeldFile& operator= (const HeldFile&) = delete;

    HANDLE handle;
};
} // namespace

// Each fault as a program or an account can make it on Windows: the line lands where an appending
// writer with full sharing could write it, and is dropped silently where none could; the other
// files keep theirs, and what startup.log held stays as it was.
TEST_F (WindowsLog, LinesUnderFaultsLandWhereAnAppendingWriterCanWriteThem)
{
    // No value means that nobody holds the file; a value of 0 means that it is held and nothing is
    // shared.
    constexpr auto notHeld = std::optional<DWORD>();
    const struct
    {
        const char* name;
        std::optional<DWORD> heldSharing; // startup.log held open by another handle that shares this
        DWORD attributes; // given to startup.log before the line
        // Puts a file at the log folder's own path, so there is no place for any log.
        bool folderIsAFile;
        // True when the file is writable and a holder, if there is one, shares writing. The case
        // that shares writes only also shows that the log asks for no read access, since that
        // would make its open fail.
        bool lands;
    } cases[] {
        { "not held (control)", notHeld, FILE_ATTRIBUTE_NORMAL, false, true },
        { "held sharing reads and writes", FILE_SHARE_READ | FILE_SHARE_WRITE, FILE_ATTRIBUTE_NORMAL, false, true },
        { "held sharing writes only", FILE_SHARE_WRITE, FILE_ATTRIBUTE_NORMAL, false, true },
        { "held sharing reads only", FILE_SHARE_READ, FILE_ATTRIBUTE_NORMAL, false, false },
        { "held sharing nothing", 0, FILE_ATTRIBUTE_NORMAL, false, false },
        { "read-only file", notHeld, FILE_ATTRIBUTE_READONLY, false, false },
        { "a file where the log folder should be", notHeld, FILE_ATTRIBUTE_NORMAL, true, false },
    };

    const std::string earlier = "earlier\r\n";

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        fs::remove_all (folder);
        // When a file takes the folder's place, that file is the one filled and compared, so the
        // checks below show that it was not altered.
        const auto startupLog = c.folderIsAFile ? folder : folder / "startup.log";

        if (! c.folderIsAFile)
            fs::create_directory (folder);

        // The content goes in before the attributes are set, because a read-only file could not be
        // written afterwards.
        std::ofstream (startupLog, std::ios::binary) << earlier;
        ASSERT_TRUE (SetFileAttributesW (startupLog.c_str(), c.attributes));

        {
            // The block around the holder closes its handle before the file is read back; a handle
            // that shares nothing would make that read fail too.
            std::optional<HeldFile> holder;

            if (c.heldSharing)
            {
                // emplace returns the new object, so the handle can be checked at once. Without
                // this check a failed hold would turn the case into an unheld one.
                ASSERT_NE (holder.emplace (startupLog, *c.heldSharing).handle, INVALID_HANDLE_VALUE);
            }

            velkor::logStartup ("line");
            // Goes to a second file, to show that a fault on startup.log does not affect the
            // others.
            velkor::logStability ("other");
        }

        // Takes the read-only attribute off again, so that the file can be deleted before the next
        // case and at the end.
        SetFileAttributesW (startupLog.c_str(), FILE_ATTRIBUTE_NORMAL);
        const auto bytes = velkor::test::readBytes (startupLog);
        EXPECT_EQ (bytes.substr (0, earlier.size()), earlier);
        EXPECT_EQ (bytes.size(), earlier.size() + (c.lands ? 22u + 8u : 0u)); // a timestamp, "  line\r\n"

        // substr throws when its start lies past the end, so a line that is missing or too short
        // has to be left to the size check above.
        if (c.lands && bytes.size() > earlier.size() + 22)
        {
            EXPECT_EQ (bytes.substr (earlier.size() + 22), "  line\r\n");
        }

        if (! c.folderIsAFile)
        {
            EXPECT_EQ (velkor::test::readLogMessages (folder / "stability.log"), Lines { "other" });
        }
    }

    fs::remove_all (folder);
}

// When the shell names no roaming application-data folder (Wine names none while the folder is
// missing), the lines go to "\Velkor" at the root of the current drive.
TEST_F (WindowsLog, WithoutApplicationDataTheLinesGoToVelkorAtTheDriveRoot)
{
    // The folder is set aside and put back whatever happens; meanwhile the current drive is the
    // prefix's C:, never the drive that maps the whole Linux file system.
    struct FolderSetAside
    {
        explicit FolderSetAside (fs::path folderToMove)
            : folder (std::move (folderToMove))
        {
            // The new name is in the same parent folder, so this is a plain rename and no content
            // is copied.
            fs::rename (folder, aside);
        }
        ~FolderSetAside() { fs::rename (aside, folder); }

        // Members are initialized in the order they are declared, so folder has to come before
        // aside, which is derived from it.
        fs::path folder, aside = folder.parent_path() / "Velkor-test-set-aside";
    };

    struct CurrentFolder
    {
        CurrentFolder()
        {
            // The current folder has to be saved before it is changed, as the destructor returns
            // to whatever is stored here.
            GetCurrentDirectoryW (MAX_PATH, previous);
            SetCurrentDirectoryW (L"C:\\");
        }
        ~CurrentFolder() { SetCurrentDirectoryW (previous); }

        wchar_t previous[MAX_PATH] {};
    };

    const fs::path atRoot (L"C:\\Velkor");
    // Removes what an earlier run may have left, since old lines would be read back along with the
    // new one.
    fs::remove_all (atRoot);
    // Declared outside the block, so its value can be checked after the folder is back in place.
    velkor::PathString named;

    {
        // The shell is asked for the folder while it still exists. The two guards are undone in
        // reverse order, also when the assertion below leaves the block early: first the current
        // folder, then the rename.
        const FolderSetAside appData (velkor::appDataFolder());
        const CurrentFolder onDriveC;
        ASSERT_EQ (fs::current_path(), fs::path (L"C:\\"));

        named = velkor::appDataFolder();
        velkor::logStartup ("fallback");
    }

    // An empty name joined with "\Velkor" gives a path from the root of the current drive, here
    // C:.
    EXPECT_EQ (named, L"");
    EXPECT_EQ (velkor::test::readLogMessages (atRoot / "startup.log"), Lines { "fallback" });
    fs::remove_all (atRoot);
}

TEST_F (WindowsLog, TimestampStaysEnglishUnderAnotherLocale)
{
    // Copied into a string, because the calls below may overwrite the text that setlocale returns.
    const std::string previous = std::setlocale (LC_ALL, nullptr);
    const char* german = nullptr;

    // Runtimes differ in the locale names they accept, so several are tried. A refused name
    // returns a null pointer and changes nothing.
    for (const auto* name : { "German_Germany.1252", "German", "de-DE", "deu" })
        if ((german = std::setlocale (LC_ALL, name)) != nullptr)
            break;

    std::tm time {};
    time.tm_year = 2026 - 1900;
    // Months count from 0, so 11 is December, whose German abbreviation "Dez" differs from the
    // expected "Dec".
    time.tm_mon = 11;
    time.tm_mday = 3;
    time.tm_hour = 14;
    time.tm_min = 5;
    time.tm_sec = 9;
    const auto stamp = velkor::formatTimestamp (time);
    const auto now = velkor::makeTimestamp();
    // Both stamps are taken by now, and the locale is restored before the skip below can leave the
    // test.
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

    // The same path is checked three times, as nothing, as a file and as a folder, with a scan
    // after each check. All three scans add to one log, which is compared at the end.
    EXPECT_FALSE (velkor::pathExists (scanner.wstring()));
    velkor::runQuickScan ({ "C:\\a" }, scanner.wstring());

    std::ofstream (scanner) << "";
    EXPECT_TRUE (velkor::pathExists (scanner.wstring()));
    velkor::runQuickScan ({ "C:\\a" }, scanner.wstring());

    // The file has to go first, because a folder cannot be created under a name that is in use.
    fs::remove (scanner);
    fs::create_directory (scanner);
    EXPECT_TRUE (velkor::pathExists (scanner.wstring()));
    velkor::runQuickScan ({ "C:\\a" }, scanner.wstring());

    // Only the first scan found nothing at the path, so the missing-scanner line appears once
    // among the seven messages.
    EXPECT_EQ (velkor::test::readLogMessages (folder / "stability.log"),
               (Lines { scan, start + "C:\\a", missing, scan, start + "C:\\a", scan, start + "C:\\a" }));
    fs::remove_all (place);
}

TEST_F (WindowsLog, DefaultScanWithTheInstalledScannerAbsent)
{
    // An installed scanner would remove the missing-scanner lines that the expected list contains.
    if (velkor::pathExists (velkor::scannerExecutablePath))
        GTEST_SKIP() << "a scanner is installed";

    velkor::runQuickScan (velkor::defaultPluginFolders());
    EXPECT_EQ (velkor::test::readLogMessages (folder / "stability.log"), velkor::test::expected::defaultScanLines);
}

TEST_F (WindowsLog, LinesFromProcessesWritingAtOnceStayWholeAndInOrder)
{
    constexpr int writers = 4, linesEach = 3000;

    // The driver is built beside this program.
    std::wstring self (MAX_PATH, L'\0');
    // The call returns the length without the terminator, so resizing cuts the unused rest of the
    // buffer; otherwise the NULs would become part of the path.
    self.resize (GetModuleFileNameW (nullptr, self.data(), MAX_PATH));
    const auto driver = (fs::path (self).parent_path() / "velkor_log_driver.exe").wstring();
    const auto count = std::to_wstring (linesEach);

    std::vector<intptr_t> processes;

    for (int writer = 0; writer < writers; ++writer)
    {
        const auto index = std::to_wstring (writer);
        // _P_NOWAIT returns a process handle at once, so the writers overlap. The driver's path is
        // given twice, as the program to start and as its own first argument, and the null pointer
        // ends the list.
        processes.push_back (
            _wspawnl (_P_NOWAIT, driver.c_str(), driver.c_str(), L"burst", index.c_str(), count.c_str(), nullptr));
        ASSERT_NE (processes.back(), -1) << "cannot start " << fs::path (driver);
    }

    for (const auto process : processes)
    {
        // Starts at -1, so a wait that fails and stores nothing is not taken for a successful
        // exit.
        int status = -1;
        _cwait (&status, process, 0);
        EXPECT_EQ (status, 0);
    }

    const auto found = velkor::test::verifyBurst (folder / "stability.log", writers);
    // Four entries of 3000, one for each writer, so a shortfall in one cannot be hidden by extra
    // lines from another.
    EXPECT_EQ (found, std::vector<int> (writers, linesEach)) << "lines lost or extra";
    std::cout << "[ figures  ] " << writers * linesEach << " lines written, "
              << std::accumulate (found.begin(), found.end(), 0) << " whole and in order\n";
}
