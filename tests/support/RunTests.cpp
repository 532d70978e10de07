/*
 * Runs the selected tests and returns 1 when the filter left none, unless tests are only listed.
 * The count is read after the run, which applies the filter.
 */
#include "RunTests.h"

#include <gtest/gtest.h>

#include <iostream>

namespace velkor::test
{

int runSelectedTests()
{
    const auto result = RUN_ALL_TESTS();

    if (GTEST_FLAG_GET (list_tests))
        return result;

    if (::testing::UnitTest::GetInstance()->test_to_run_count() == 0)
    {
        std::cerr << "No test ran: the filter \"" << GTEST_FLAG_GET (filter) << "\" selects none.\n";
        return 1;
    }

    return result;
}

} // namespace velkor::test
