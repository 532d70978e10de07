#pragma once

#include <string>
#include <vector>

// The framework's own checks, which a build without NDEBUG (the checked build) turns on: its
// assertion failures ("JUCE Assertion failure in <file>:<line>") and its leaked-object reports
// ("*** Leaked objects detected: ..."), printed on standard error. Tests fail on any of them
// except the known ones below.
namespace velkor::test
{

struct KnownFrameworkReport
{
    const char* line; // the report, exactly as printed
    const char* reason; // why it is allowed
};

// The main window installs its content (with resize-to-fit) while the content has no size yet, and
// sizes the window right after: the order the program keeps on purpose. The framework asserts that
// the content has a width and a height each time it is laid out before that; nothing a user sees
// is wrong.
inline constexpr KnownFrameworkReport knownFrameworkReports[] {
    { "JUCE Assertion failure in juce_ResizableWindow.cpp:244", "content installed before the window is sized" },
    { "JUCE Assertion failure in juce_ResizableWindow.cpp:245", "content installed before the window is sized" },
};

// The checked build's framework also announces itself at start-up: "JUCE v<version>".
inline constexpr const char* frameworkBannerPrefix = "JUCE v";

// Every line of output that is a framework report and not a known one.
std::vector<std::string> unexpectedFrameworkReports (const std::string& output);

// The output without the known framework reports and the framework's banner: what the program
// itself printed, and any report it should not have caused.
std::string withoutKnownFrameworkOutput (const std::string& output);

} // namespace velkor::test
