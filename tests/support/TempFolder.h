#pragma once

#include <filesystem>

namespace velkor::test
{

// A fresh folder under the system's temporary folder, removed with everything in it at scope end.
class TempFolder final
{
public:
    TempFolder();
    ~TempFolder();

    TempFolder (const TempFolder&) = delete;
    TempFolder& operator= (const TempFolder&) = delete;

    const std::filesystem::path& path() const noexcept { return root; }

private:
    std::filesystem::path root;
};

} // namespace velkor::test
