#include <gtest/gtest.h> // before any X header, whose macros clash with its names

#include "NoServerAnswers.h"
#include "UnansweredDisplay.h"
#include "VelkorProcess.h"

#include "support/ChildProcess.h"
#include "support/Displays.h"
#include "support/Expected.h"
#include "support/FrameworkReports.h"
#include "support/LogFiles.h"
#include "support/TempFolder.h"

using Lines = std::vector<std::string>;

namespace
{
struct NoWindowCase
{
    const char* name;
    std::string display;
    std::vector<std::string> said; // each somewhere on its standard error
    std::chrono::seconds endsWithin = std::chrono::seconds (20);
};

// No window can be shown: Velkor says why, writes what needs no display and its shutdown line, and
// ends with 1. The command line runs the program given at its end.
void checkEndsWithoutAWindow (const NoWindowCase& c,
                              const std::function<std::vector<std::string> (std::vector<std::string>)>& commandLine)
{
    SCOPED_TRACE (c.name);
    velkor::test::TempFolder scratch;
    const auto errorFile = scratch.path() / "stderr";

    velkor::test::ChildProcess velkor (commandLine ({ velkor::test::velkorExecutable() }),
                                       velkor::test::velkorEnvironment (scratch.path(), c.display), errorFile.string());
    EXPECT_EQ (velkor.waitForExit (c.endsWithin), 1);

    const auto folder = scratch.path() / ".config" / "Velkor";
    EXPECT_EQ (velkor::test::readLogMessages (folder / "startup.log"), Lines { velkor::test::expected::startLine });
    EXPECT_EQ (velkor::test::readLogMessages (folder / "stability.log"), velkor::test::expected::defaultScanLines);
    EXPECT_EQ (velkor::test::readLogMessages (folder / "shutdown.log"), velkor::test::expected::shutdownLines);

    const auto errors = velkor::test::readBytes (errorFile);

    for (const auto& text : c.said)
        EXPECT_NE (errors.find (text), std::string::npos) << errors;

    EXPECT_EQ (velkor::test::unexpectedFrameworkReports (errors), Lines {}) << errors;
}
} // namespace

TEST (NoDisplay, SaysSoLogsItsShutdownAndExitsWithOne)
{
    // Without DISPLAY the framework tries display :0, which on a desktop is the user's own: the
    // program runs where no server can answer, and the test does not run where that cannot be made.
    const velkor::test::NoServerAnswers nowhere;

    if (! nowhere.isAvailable())
        GTEST_SKIP() << "not run: " << nowhere.whyNot() << ", and without that a server on :0 would answer";

    const NoWindowCase cases[] {
        { "DISPLAY unset", "", { "no display", "DISPLAY" } },
        { "DISPLAY naming no server", velkor::test::displayWithoutServer, { "no display", "DISPLAY" } },
    };

    for (const auto& c : cases)
        checkEndsWithoutAWindow (c, [&] (auto program) { return nowhere.commandLine (program); });
}

TEST (NoDisplay, ADisplayThatNeverAnswersIsSaidSoWithTheShutdownLineAndOne)
{
    // A hung X server, or a dead forwarded display: the connection is taken and never answered.
    velkor::test::UnansweredDisplay unanswered;

    checkEndsWithoutAWindow ({ "DISPLAY naming a server that never answers",
                               unanswered.name(),
                               { "Velkor: the display " + unanswered.name() + " does not answer\n" },
                               std::chrono::seconds (30) }, // Velkor waits 10 s for an answer
                             [] (auto program) { return program; });
}
