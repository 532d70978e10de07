#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

#include <array>
#include <utility>

namespace
{
struct ColourCase
{
    const char* name;
    juce::uint32 argb;
    juce::uint8 alpha, red, green, blue;
};

constexpr ColourCase cases[] {
    { "opaque", 0xff123456, 0xff, 0x12, 0x34, 0x56 },          { "transparent", 0x00000000, 0x00, 0x00, 0x00, 0x00 },
    { "each byte apart", 0x80c0e0f0, 0x80, 0xc0, 0xe0, 0xf0 }, { "white", 0xffffffff, 0xff, 0xff, 0xff, 0xff },
    { "alpha alone", 0x7f000000, 0x7f, 0x00, 0x00, 0x00 },     { "blue alone", 0x000000ff, 0x00, 0x00, 0x00, 0xff },
};

// constinit: a colour made from a constant is made when the program is built, not by code that runs
// before main() (the named colours are such constants, a copy in every file of the graphics module).
template <size_t... index>
constexpr std::array<juce::Colour, sizeof...(index)> coloursOf (std::index_sequence<index...>)
{
    return { juce::Colour (cases[index].argb)... };
}

constinit const auto madeWhenBuilt = coloursOf (std::make_index_sequence<std::size (cases)>());
} // namespace

TEST (Colours, MadeFromConstantsAsFromTheirComponents)
{
    for (size_t i = 0; i < std::size (cases); ++i)
    {
        const auto& c = cases[i];
        SCOPED_TRACE (c.name);
        const juce::Colour fromComponents (c.red, c.green, c.blue, c.alpha);

        EXPECT_EQ (madeWhenBuilt[i], fromComponents);
        EXPECT_EQ (madeWhenBuilt[i].getARGB(), c.argb);
        EXPECT_EQ (madeWhenBuilt[i].getAlpha(), c.alpha);
        EXPECT_EQ (madeWhenBuilt[i].getRed(), c.red);
        EXPECT_EQ (madeWhenBuilt[i].getGreen(), c.green);
        EXPECT_EQ (madeWhenBuilt[i].getBlue(), c.blue);
        // The pixel's bytes in memory, which the renderers and images read directly.
        EXPECT_EQ (madeWhenBuilt[i].getPixelARGB().getNativeARGB(), fromComponents.getPixelARGB().getNativeARGB());
        juce::PixelARGB byteByByte;
        byteByByte.setARGB (c.alpha, c.red, c.green, c.blue);
        EXPECT_EQ (juce::PixelARGB (c.alpha, c.red, c.green, c.blue).getNativeARGB(), byteByByte.getNativeARGB());
    }
}
