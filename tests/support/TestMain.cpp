// The main of the test programs that need nothing set up around their tests.
#include "RunTests.h"

#include <gtest/gtest.h>

int main (int argc, char* argv[])
{
    testing::InitGoogleTest (&argc, argv);
    return velkor::test::runSelectedTests();
}
