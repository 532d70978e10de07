/*
 * Reads the authority file from its start, one entry at a time, and returns the first that fits.
 * The small readers return nothing on a short read, and that ends the scan, whether the file is
 * missing, cut off or simply finished.
 */
#include "XAuthority.h"

#include <cstdlib>
#include <fstream>
#include <optional>

namespace
{
std::string authorityFile()
{
    // A variable that is set but empty counts as unset.
    if (const auto* named = std::getenv ("XAUTHORITY"); named != nullptr && *named != 0)
        return named;

    if (const auto* home = std::getenv ("HOME"); home != nullptr && *home != 0)
        return std::string (home) + "/.Xauthority";

    return {};
}

// The file's numbers are two bytes, most significant first.
std::optional<unsigned> readNumber (std::istream& in)
{
    unsigned char bytes[2];

    if (! in.read (reinterpret_cast<char*> (bytes), 2))
        return std::nullopt;

    // The bytes 1 and 0 give 256, the local family.
    return (unsigned (bytes[0]) << 8) | bytes[1];
}

std::optional<std::string> readCounted (std::istream& in)
{
    const auto length = readNumber (in);

    if (! length)
        return std::nullopt;

    // Two bytes of length keep this to 65535 characters. Length zero reads as an empty text, not
    // as a failure.
    std::string text (*length, '\0');

    if (! in.read (text.data(), static_cast<std::streamsize> (text.size())))
        return std::nullopt;

    return text;
}
} // namespace

XAuthorization xAuthorizationFor (XAuthorityFamily family, const std::string& address, int displayNumber)
{
    const auto file = authorityFile();

    if (file.empty())
        return {};

    std::ifstream in (file, std::ios::binary);
    const auto number = std::to_string (displayNumber);

    for (;;)
    {
        const auto entryFamily = readNumber (in);
        const auto entryAddress = readCounted (in);
        const auto entryNumber = readCounted (in);
        const auto name = readCounted (in);
        const auto data = readCounted (in);

        // A failed read leaves the stream failed, so testing the last field covers the four before
        // it.
        if (! data)
            return {};

        const auto forTheAddress = *entryFamily == static_cast<unsigned> (XAuthorityFamily::wild)
                                   || (*entryFamily == static_cast<unsigned> (family) && *entryAddress == address);
        // An empty number in the entry fits every display.
        const auto forTheNumber = entryNumber->empty() || *entryNumber == number;

        if (forTheAddress && forTheNumber && *name == "MIT-MAGIC-COOKIE-1")
            return { *name, *data };
    }
}
