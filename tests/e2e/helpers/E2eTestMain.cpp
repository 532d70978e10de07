// The end-to-end tests measure the program's layout with the framework in this process (no window),
// and reach the X servers they start through connections of their own.
#include "Deliveries.h"

#include "support/CallersSession.h"
#include "support/Displays.h"
#include "support/RunTests.h"

#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <clocale>
#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <string_view>

constexpr std::string_view deliveryOption = "--velkor-delivery=";

int main (int argc, char* argv[])
{
    velkor::test::forgetTheCallersSession();

    // The framework in this process must never open a window on a test's server.
    ::setenv ("DISPLAY", velkor::test::displayWithoutServer, 1);

    // Window titles are read back as UTF-8, whatever encoding a window set them in.
    std::setlocale (LC_CTYPE, "C.UTF-8");

    testing::InitGoogleTest (&argc, argv);

    // --velkor-delivery=NAME: the tests recorded for that delivery, and only those.
    for (int i = 1; i < argc; ++i)
    {
        if (const std::string_view argument (argv[i]); argument.starts_with (deliveryOption))
        {
            try
            {
                GTEST_FLAG_SET (
                    filter, velkor::test::filterForDelivery (std::string (argument.substr (deliveryOption.size()))));
            }
            catch (const std::invalid_argument& unknown)
            {
                std::cerr << unknown.what() << '\n';
                return 2;
            }
        }
    }

    juce::ScopedJuceInitialiser_GUI framework;
    return velkor::test::runSelectedTests();
}
