#pragma once

#include <string>

namespace velkor::test
{

// A display that is only a listening socket where an X server's would be: it answers nothing, and
// tells how many clients tried to connect to it.
class UnansweredDisplay final
{
public:
    UnansweredDisplay();
    ~UnansweredDisplay();

    UnansweredDisplay (const UnansweredDisplay&) = delete;
    UnansweredDisplay& operator= (const UnansweredDisplay&) = delete;

    const std::string& name() const noexcept { return displayName; }

    // The connections made to it so far, whether or not their clients are still there.
    int connectionsMade();

private:
    std::string displayName, socketPath;
    int listener = -1, accepted = 0;
};

} // namespace velkor::test
