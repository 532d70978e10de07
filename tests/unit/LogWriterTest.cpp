/*
 * Writes log lines through the public log functions and compares the files byte for byte or
 * message by message. The fixture supplies the home folder, the expected log folder and an
 * environment that a test can change before it logs. On disk a line is a 22-byte timestamp, two
 * spaces, the message and CR LF, so the byte counts below are 26 plus the message.
 */
#include "support/LogFolderFixture.h"

#include "Log.h"
#include "support/ChildProcess.h"
#include "support/LogFiles.h"

#include <fstream>
#include <sys/stat.h>

namespace fs = std::filesystem;
using velkor::test::readBytes;
using velkor::test::readLogMessages;
using Lines = std::vector<std::string>;

using LogWriter = LogFolderFixture;

TEST_F (LogWriter, FirstLineCreatesTheFoldersAndStartsTheFile)
{
    ASSERT_FALSE (fs::exists (home.path() / ".config"));

    velkor::logStartup ("first");

    EXPECT_EQ (velkor::getLogFolder(), logFolder().string());
    EXPECT_EQ (readLogMessages (logFolder() / "startup.log"), Lines { "first" });
    EXPECT_EQ (readBytes (logFolder() / "startup.log").size(), 26u + 5u);

    struct stat userFolder = {};
    ASSERT_EQ (::stat ((home.path() / ".config").c_str(), &userFolder), 0);
    // The mask drops the file type bits from st_mode and leaves the permissions, which must give
    // access to the owner alone.
    EXPECT_EQ (userFolder.st_mode & 0777, 0700u) << "a new per-user configuration folder is private";
}

TEST_F (LogWriter, EachEntryPointAppendsToItsOwnFile)
{
    velkor::logStartup ("s1");
    velkor::logStability ("t1");
    velkor::logShutdown ("d1");
    velkor::logStability ("t2");
    velkor::appendLogLine ("other.log", "o1");

    EXPECT_EQ (readLogMessages (logFolder() / "startup.log"), Lines { "s1" });
    // The extra parentheses keep the preprocessor from splitting the macro's arguments at the
    // comma inside the braces.
    EXPECT_EQ (readLogMessages (logFolder() / "stability.log"), (Lines { "t1", "t2" }));
    EXPECT_EQ (readLogMessages (logFolder() / "shutdown.log"), Lines { "d1" });
    EXPECT_EQ (readLogMessages (logFolder() / "other.log"), Lines { "o1" });
}

TEST_F (LogWriter, AppendsAfterExistingBytesUnchanged)
{
    fs::create_directories (logFolder());
    // The old content ends without a line end, so the new timestamp must follow its last byte
    // directly, with nothing inserted between.
    const std::string earlier = "kept as it was\r\nno line end at the end";
    std::ofstream (logFolder() / "stability.log", std::ios::binary) << earlier;

    velkor::logStability ("next");

    const auto bytes = readBytes (logFolder() / "stability.log");
    ASSERT_EQ (bytes.substr (0, earlier.size()), earlier);
    EXPECT_EQ (bytes.size(), earlier.size() + 26 + 4);
    EXPECT_EQ (bytes.substr (earlier.size() + 22), "  next\r\n");
}

TEST_F (LogWriter, LineFeedInAMessageReachesTheDiskAsCrLf)
{
    velkor::logShutdown ("one\ntwo");
    // The explicit length keeps the NUL and "here" in the string; with the literal alone the
    // string would already end at "cut".
    velkor::logShutdown (std::string ("cut\0here", 8));

    const auto bytes = readBytes (logFolder() / "shutdown.log");
    // "one\ntwo" has 7 characters and takes 8 bytes once its line feed becomes CR LF, so the
    // second line starts at 34.
    ASSERT_EQ (bytes.size(), 26u + 8u + 26u + 3u);
    EXPECT_EQ (bytes.substr (22, 12), "  one\r\ntwo\r\n");
    EXPECT_EQ (bytes.substr (34 + 22), "  cut\r\n");
}

TEST_F (LogWriter, AbsoluteXdgConfigHomeWinsAndARelativeOneIsIgnored)
{
    velkor::test::TempFolder configHome;

    environment.set ("XDG_CONFIG_HOME", configHome.path().string());
    velkor::logStartup ("absolute");
    EXPECT_EQ (readLogMessages (configHome.path() / "Velkor" / "startup.log"), Lines { "absolute" });

    environment.set ("XDG_CONFIG_HOME", "relative/config");
    velkor::logStartup ("relative");
    EXPECT_EQ (readLogMessages (logFolder() / "startup.log"), Lines { "relative" });
    // A relative value that was used after all would have created this folder below the working
    // directory.
    EXPECT_FALSE (fs::exists ("relative"));
}

TEST_F (LogWriter, LinesFromSeparateRunsFollowEachOther)
{
    auto environmentOfRuns = velkor::test::minimalEnvironment();
    environmentOfRuns["HOME"] = home.path().string();

    for (const auto* message : { "run one", "run two", "run three" })
        ASSERT_EQ (velkor::test::runToEnd ({ VELKOR_LOG_DRIVER, "startup", message }, environmentOfRuns), 0);

    EXPECT_EQ (readLogMessages (logFolder() / "startup.log"), (Lines { "run one", "run two", "run three" }));
}
