#pragma once

#include <string>
#include <vector>

namespace velkor::test
{

// Runs programs where no X server can answer, whatever runs on the machine: in a private network
// namespace, which hides every server's abstract socket and TCP port, and a private mount namespace
// with an empty folder over /tmp/.X11-unix, which hides their file sockets. That takes root, or
// user namespaces (the program then runs as root of its own namespace).
class NoServerAnswers final
{
public:
    // Finds a way that works here, and checks that it hides a server started for the check, which
    // answers outside it.
    NoServerAnswers();

    bool isAvailable() const noexcept { return ! prefix.empty(); }

    // Why it is not, for the test to say.
    const std::string& whyNot() const noexcept { return problem; }

    // The command line that runs the program there.
    std::vector<std::string> commandLine (const std::vector<std::string>& program) const;

private:
    std::vector<std::string> prefix;
    std::string problem;
};

} // namespace velkor::test
