#include <gtest/gtest.h> // before any X header, whose macros clash with its names

#include "EndsWithoutAWindow.h"
#include "NoServerAnswers.h"

#include "support/Displays.h"

using velkor::test::NoWindowCase;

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
        velkor::test::checkEndsWithoutAWindow (c, [&] (auto program) { return nowhere.commandLine (program); });
}
