#pragma once

#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

// Gives each test a private, empty HOME, so that the log goes to <temp>/.config/Velkor.
class LogFolderFixture : public ::testing::Test
{
protected:
    LogFolderFixture()
    {
        environment.set ("HOME", home.path().string());
        environment.remove ("XDG_CONFIG_HOME");
    }

    std::filesystem::path logFolder() const { return home.path() / ".config" / "Velkor"; }

    velkor::test::TempFolder home;
    velkor::test::ScopedEnvironment environment;
};
