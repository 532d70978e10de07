// The main of the test programs that need nothing set up around their tests.
#include "CallersSession.h"
#include "RunTests.h"

#include <gtest/gtest.h>

int main (int argc, char* argv[])
{
#ifndef _WIN32 // under Wine, the runner that CTest starts it with has dropped it (tests/windows)
    velkor::test::forgetTheCallersSession();
#endif
    testing::InitGoogleTest (&argc, argv);
    return velkor::test::runSelectedTests();
}
