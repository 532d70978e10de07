/*
 * Checks how a display name is split into a way to connect, a host and a display number, and which
 * authority entry is chosen for a display. The first test goes through accepted and rejected
 * names. The second builds an authority file byte by byte, points XAUTHORITY at it and looks up
 * several addresses and numbers. The order of the entries in that file is part of the test.
 */
#include "XAuthority.h"
#include "XServerEndpoint.h"

#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <optional>

// Where Velkor asks whether a display answers, read from DISPLAY as Xlib reads it.
TEST (XServerEndpoint, EachFormOfDisplayNameLeadsWhereXlibConnects)
{
    // For a local endpoint the host is empty; "tcp/:5" has no host either, but is expected to lead
    // to "localhost".
    struct Expected
    {
        bool local;
        std::string host;
        int number;
    };

    const struct
    {
        const char* name;
        // No value means the name must be rejected. The screen after the dot is checked but not
        // returned: ":12.1" gives 12, while ":0." fails for want of a digit. The last colon
        // separates the number, so "inet6/::1:0" has the host "::1".
        std::optional<Expected> expected;
    } cases[] {
        { ":0", Expected { true, "", 0 } },
        { ":12.1", Expected { true, "", 12 } },
        { "unix:3", Expected { true, "", 3 } },
        { "unix/:4.0", Expected { true, "", 4 } },
        { "localhost:10.0", Expected { false, "localhost", 10 } },
        { "tcp/:5", Expected { false, "localhost", 5 } },
        { "192.0.2.7:1", Expected { false, "192.0.2.7", 1 } },
        { "[2001:db8::1]:2", Expected { false, "2001:db8::1", 2 } },
        { "inet6/::1:0", Expected { false, "::1", 0 } },
        { "host::0", std::nullopt }, // DECnet
        { "/tmp/launch-x/org.x:0", std::nullopt }, // a socket's own path
        { "decnet/host:0", std::nullopt },
        { "", std::nullopt },
        { "localhost", std::nullopt },
        { ":", std::nullopt },
        { ":x", std::nullopt },
        { ":0.", std::nullopt },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto endpoint = xServerEndpoint (c.name);
        // Stops the test on a mismatch, so the fields below are read only when both sides have a
        // value.
        ASSERT_EQ (endpoint.has_value(), c.expected.has_value());

        if (! endpoint)
            continue;

        EXPECT_EQ (endpoint->local, c.expected->local);
        EXPECT_EQ (endpoint->host, c.expected->host);
        EXPECT_EQ (endpoint->displayNumber, c.expected->number);
    }
}

namespace
{
// One entry of an authority file: a family, then address, number, name and data, each counted by
// two bytes, most significant first.
std::string entry (unsigned family, const std::string& address, const std::string& number, const std::string& name,
                   const std::string& data)
{
    // Splits a number into its high and low byte: 256 becomes 1 and 0, and a length of 18 becomes
    // 0 and 18. Only the low 16 bits are kept, so the fields must stay shorter than 65536 bytes.
    const auto two = [] (size_t n) { return std::string { char ((n >> 8) & 0xff), char (n & 0xff) }; };
    return two (family) + two (address.size()) + address + two (number.size()) + number + two (name.size()) + name
           + two (data.size()) + data;
}
} // namespace

// The authorization sent with the setup request is the one Xlib would send: the first cookie of the
// file that fits the address (or any, FamilyWild) and the display number (or any).
TEST (XAuthority, TheFirstCookieForTheAddressAndNumberIsSent)
{
    velkor::test::TempFolder scratch;
    const auto file = scratch.path() / "authority";
    // Each entry has its own data, so the result shows which one was picked. For "here" and
    // display 2 the XDM entry comes before the cookie, and must be passed over for its name. The
    // entry with an empty number serves "here" at any display, and the last one serves any
    // address, but only at display 9.
    velkor::test::writeFile (file,
                             entry (256, "here", "1", "MIT-MAGIC-COOKIE-1", "one")
                                 + entry (256, "there", "2", "MIT-MAGIC-COOKIE-1", "there's")
                                 + entry (256, "here", "2", "XDM-AUTHORIZATION-1", "xdm")
                                 + entry (256, "here", "2", "MIT-MAGIC-COOKIE-1", "two")
                                 + entry (0, std::string ("\xc0\x00\x02\x07", 4), "3", "MIT-MAGIC-COOKIE-1", "inet")
                                 + entry (256, "here", "", "MIT-MAGIC-COOKIE-1", "any number")
                                 + entry (65535, "", "9", "MIT-MAGIC-COOKIE-1", "wild"));
    velkor::test::ScopedEnvironment environment;
    environment.set ("XAUTHORITY", file.string());

    // The final case finds nothing: display 8 at that address matches neither the wild entry,
    // which is for 9, nor the any-number entry, which belongs to "here".
    const struct
    {
        const char* name;
        XAuthorityFamily family;
        std::string address;
        int number;
        std::string data; // empty: none
    } cases[] {
        { "local, display 1", XAuthorityFamily::local, "here", 1, "one" },
        { "local, display 2: the cookie, not the XDM entry before it", XAuthorityFamily::local, "here", 2, "two" },
        { "another host's name", XAuthorityFamily::local, "there", 2, "there's" },
        { "an entry for any number", XAuthorityFamily::local, "here", 7, "any number" },
        { "an internet address", XAuthorityFamily::internet, std::string ("\xc0\x00\x02\x07", 4), 3, "inet" },
        { "any address", XAuthorityFamily::internet, std::string ("\x0a\x00\x00\x01", 4), 9, "wild" },
        { "none fits", XAuthorityFamily::internet, std::string ("\x0a\x00\x00\x01", 4), 8, "" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto authorization = xAuthorizationFor (c.family, c.address, c.number);
        EXPECT_EQ (authorization.data, c.data);
        // The name must be empty exactly when the data is, so a failed lookup offers no
        // authorization method either.
        EXPECT_EQ (authorization.name, c.data.empty() ? "" : "MIT-MAGIC-COOKIE-1");
    }

    // An entry cut short is not used.
    velkor::test::writeFile (file, entry (256, "here", "1", "MIT-MAGIC-COOKIE-1", "one").substr (0, 20));
    // The full entry has 36 bytes. The 20 that are kept end 7 bytes into the 18-byte cookie name,
    // so its counted length reaches past the end of the file.
    EXPECT_EQ (xAuthorizationFor (XAuthorityFamily::local, "here", 1).name, "");
}
