#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>

namespace velkor::test
{

// The programs the end-to-end tests also run against, besides the one this build made: the Debian
// package's program and Velkor.exe under Wine. A test that holds for one of them says so where it
// is defined (VELKOR_TEST_F_ALSO_AGAINST); a run against a delivery runs exactly those tests.
enum class Delivery
{
    debianPackage,
    windowsUnderWine
};

// Records that a test also runs against these deliveries; returns true, for a static initialiser.
bool alsoRunsAgainst (const char* suite, const char* test, std::initializer_list<Delivery> deliveries);

// The delivery this run is against, once filterForDelivery has chosen it; empty for this build's own
// program.
std::optional<Delivery> deliveryUnderTest();

// The test filter that selects the tests recorded for the delivery named on the command line
// ("debian-package" or "windows-under-wine"), one that selects none when no test is recorded for
// it; throws for an unknown name. The delivery is then the one under test.
std::string filterForDelivery (const std::string& name);

} // namespace velkor::test

// TEST_F for a test that also runs against the given deliveries: debianPackage, windowsUnderWine.
#define VELKOR_TEST_F_ALSO_AGAINST(suiteName, testName, ...)                         \
 [[maybe_unused]] static const bool velkorDeliveriesOf_##suiteName##_##testName = [] \
 {                                                                                   \
using enum ::velkor::test::Delivery;                                                  \
return ::velkor::test::alsoRunsAgainst (#suiteName, #testName, { __VA_ARGS__ });      \
 }();                                                                                \
 TEST_F (suiteName, testName)
