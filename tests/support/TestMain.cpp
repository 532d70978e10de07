// The main of the test programs that need nothing set up around their tests.
#include "CallersSession.h"
#include "RunTests.h"

#include <gtest/gtest.h>

int main (int argc, char* argv[])
{
    velkor::test::forgetTheCallersSession();
    testing::InitGoogleTest (&argc, argv);
    return velkor::test::runSelectedTests();
}
