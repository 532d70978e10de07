// Before any X header, whose macros clash with its names.
#include <gtest/gtest.h>

#include "EndsWithoutAWindow.h"

#include "VelkorProcess.h"

#include "support/Expected.h"
#include "support/FrameworkReports.h"
#include "support/LogFiles.h"
#include "support/TempFolder.h"

namespace velkor::test
{

// Uses EXPECT throughout, so that one mismatch does not hide the others, and the trace puts the
// case's name on each failure. The scratch folder serves as the home, which keeps the logs of one
// case apart from another's.
void checkEndsWithoutAWindow (const NoWindowCase& c,
                              const std::function<std::vector<std::string> (std::vector<std::string>)>& commandLine)
{
    using Lines = std::vector<std::string>;
    SCOPED_TRACE (c.name);
    TempFolder scratch;
    const auto errorFile = scratch.path() / "stderr";

    auto environment = velkorEnvironment (scratch.path(), c.display);

    // Applied last, so a case can override the usual variables.
    for (const auto& [name, value] : c.extraEnvironment)
        environment[name] = value;

    ChildProcess velkor (commandLine ({ velkorExecutable() }), environment, errorFile.string());
    // Has to come before the files are read, since the logs and the error output are complete only
    // after the exit. Running out of time gives no exit code, which fails this check too.
    EXPECT_EQ (velkor.waitForExit (c.endsWithin), 1);

    const auto folder = scratch.path() / ".config" / "Velkor";
    EXPECT_EQ (readLogMessages (folder / "startup.log"), Lines { expected::startLine });
    EXPECT_EQ (readLogMessages (folder / "stability.log"), expected::defaultScanLines);
    EXPECT_EQ (readLogMessages (folder / "shutdown.log"), expected::shutdownLines);

    const auto errors = readBytes (errorFile);

    for (const auto& text : c.said)
        EXPECT_NE (errors.find (text), std::string::npos) << errors;

    for (const auto& text : c.saidOnce)
        EXPECT_EQ (occurrences (errors, text), 1u) << text << " in:\n" << errors;

    for (const auto& text : c.notSaid)
        EXPECT_EQ (errors.find (text), std::string::npos) << errors;

    // Catches reports from the framework that the case's own lists do not mention.
    EXPECT_EQ (unexpectedFrameworkReports (errors), Lines {}) << errors;
}

} // namespace velkor::test
