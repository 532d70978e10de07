#include "CallersSession.h"

#include <cstdlib>
#include <sstream>
#include <string>

namespace velkor::test
{

void forgetTheCallersSession()
{
    // The same variables as CTest unsets for every test (tests/CMakeLists.txt).
    std::istringstream names (VELKOR_CALLERS_SESSION_VARIABLES);

    for (std::string name; names >> name;)
        ::unsetenv (name.c_str());
}

} // namespace velkor::test
