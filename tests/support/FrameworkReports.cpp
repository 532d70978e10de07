/*
 * Both public functions read captured output line by line and classify each line with the same
 * helpers. A report that is not a known one is returned by the first function and also kept in the
 * text of the second.
 */
#include "FrameworkReports.h"

#include <algorithm>
#include <iterator>
#include <sstream>

namespace velkor::test
{

namespace
{
    bool isFrameworkReport (const std::string& line)
    {
        return line.find ("JUCE Assertion failure") != std::string::npos
               || line.find ("Leaked objects detected") != std::string::npos;
    }

    bool isKnown (const std::string& line)
    {
        // The whole line must be equal, so the same assertion at another source line counts as
        // unexpected.
        return std::any_of (std::begin (knownFrameworkReports), std::end (knownFrameworkReports),
                            [&] (const auto& known) { return line == known.line; });
    }

    bool isBanner (const std::string& line)
    {
        // Searching backwards from position 0 can match only at the start of the line.
        return line.rfind (frameworkBannerPrefix, 0) == 0;
    }
} // namespace

std::vector<std::string> unexpectedFrameworkReports (const std::string& output)
{
    std::vector<std::string> unexpected;
    std::istringstream lines (output);

    for (std::string line; std::getline (lines, line);)
        if (isFrameworkReport (line) && ! isKnown (line))
            unexpected.push_back (line);

    return unexpected;
}

// With a known report dropped, "a\nreport\nb" becomes "a\nb\n" in the loop, and the last step
// trims it to "a\nb".
std::string withoutKnownFrameworkOutput (const std::string& output)
{
    std::string kept;
    std::istringstream lines (output);

    for (std::string line; std::getline (lines, line);)
        if (! isKnown (line) && ! isBanner (line))
            kept.append (line).push_back ('\n');

    // getline drops the final line end; an output that had none keeps none.
    if (! output.empty() && output.back() != '\n' && ! kept.empty())
        kept.pop_back();

    return kept;
}

} // namespace velkor::test
