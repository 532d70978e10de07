#include <gtest/gtest.h> // before any X header, whose macros clash with its names

#include "NoServerAnswers.h"
#include "VelkorProcess.h"

#include "support/ChildProcess.h"
#include "support/Displays.h"
#include "support/Expected.h"
#include "support/FrameworkReports.h"
#include "support/LogFiles.h"
#include "support/TempFolder.h"

using Lines = std::vector<std::string>;

TEST (NoDisplay, SaysSoLogsItsShutdownAndExitsWithOne)
{
    // Without DISPLAY the framework tries display :0, which on a desktop is the user's own: the
    // program runs where no server can answer, and the test does not run where that cannot be made.
    const velkor::test::NoServerAnswers nowhere;

    if (! nowhere.isAvailable())
        GTEST_SKIP() << "not run: " << nowhere.whyNot() << ", and without that a server on :0 would answer";

    const struct
    {
        const char* name;
        std::string display;
    } cases[] {
        { "DISPLAY unset", "" },
        { "DISPLAY naming no server", velkor::test::displayWithoutServer },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        velkor::test::TempFolder scratch;
        const auto errorFile = scratch.path() / "stderr";

        velkor::test::ChildProcess velkor (nowhere.commandLine ({ velkor::test::velkorExecutable() }),
                                           velkor::test::velkorEnvironment (scratch.path(), c.display),
                                           errorFile.string());
        EXPECT_EQ (velkor.waitForExit (std::chrono::seconds (20)), 1);

        const auto folder = scratch.path() / ".config" / "Velkor";
        EXPECT_EQ (velkor::test::readLogMessages (folder / "startup.log"), Lines { velkor::test::expected::startLine });
        EXPECT_EQ (velkor::test::readLogMessages (folder / "stability.log"), velkor::test::expected::defaultScanLines);
        EXPECT_EQ (velkor::test::readLogMessages (folder / "shutdown.log"), velkor::test::expected::shutdownLines);

        const auto errors = velkor::test::readBytes (errorFile);
        EXPECT_NE (errors.find ("no display"), std::string::npos) << errors;
        EXPECT_NE (errors.find ("DISPLAY"), std::string::npos) << errors;
        EXPECT_EQ (velkor::test::unexpectedFrameworkReports (errors), Lines {}) << errors;
    }
}
