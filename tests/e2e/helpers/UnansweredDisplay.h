#pragma once

#include <string>
#include <vector>

namespace velkor::test
{

// A display that is only a listening socket where an X server's would be, as a hung server is: it
// takes every connection and answers nothing on it, and tells how many clients connected to it.
class UnansweredDisplay final
{
public:
    UnansweredDisplay();
    ~UnansweredDisplay();

    UnansweredDisplay (const UnansweredDisplay&) = delete;
    UnansweredDisplay& operator= (const UnansweredDisplay&) = delete;

    const std::string& name() const noexcept { return displayName; }

    // The connections made to it so far, whether or not their clients are still there. Each stays
    // open, unread, until the display goes: a client that waits for an answer waits.
    int connectionsMade();

private:
    std::string displayName, socketPath;
    int listener = -1;
    std::vector<int> accepted;
};

} // namespace velkor::test
