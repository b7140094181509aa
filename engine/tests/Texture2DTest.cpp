/*
 * Checks that a texture survives encoding to PNG and loading back, that a failed load leaves the
 * old pixels alone, and that coordinates outside the image are harmless to read or write.
 */
#include "engine/Texture2D.h"

#include <gtest/gtest.h>

namespace Ruvadi::Engine
{
namespace
{

TEST(Texture2D, RoundTripsPixelsThroughPng)
{
    Texture2D texture(3, 2);
    texture.SetPixel(0, 0, {255, 0, 0, 255});
    texture.SetPixel(2, 1, {1, 2, 3, 128});
    const auto png = texture.EncodeToPNG();
    // A PNG opens with an 8-byte signature whose second byte is 'P'. The size check also guards
    // the index below.
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');

    Texture2D loaded;
    ASSERT_TRUE(loaded.LoadImage(png));
    EXPECT_EQ(loaded.Width(), 3);
    EXPECT_EQ(loaded.Height(), 2);
    EXPECT_EQ(loaded.Pixels(), texture.Pixels());
}

TEST(Texture2D, RejectsBytesThatAreNoImageAndKeepsItsPixels)
{
    Texture2D texture(1, 1);
    texture.SetPixel(0, 0, {9, 9, 9, 9});
    const std::vector<std::uint8_t> garbage{1, 2, 3, 4, 5};
    EXPECT_FALSE(texture.LoadImage(garbage));
    // Half a PNG still has a valid signature, so the failure has to come from decoding and not
    // from recognising the format.
    auto png = texture.EncodeToPNG();
    png.resize(png.size() / 2);
    EXPECT_FALSE(texture.LoadImage(png)) << "truncated PNG";
    // Starts like a JPEG but holds no image data.
    const std::vector<std::uint8_t> fakeJpeg{0xFF, 0xD8, 0xFF, 0xE0, 0x00};
    EXPECT_FALSE(texture.LoadImage(fakeJpeg));
    EXPECT_EQ(texture.GetPixel(0, 0), (Color32{9, 9, 9, 9}));
    // A texture without pixels encodes to no bytes at all.
    EXPECT_TRUE(Texture2D().EncodeToPNG().empty());
}

TEST(Texture2D, IgnoresPixelAccessOutsideTheImage)
{
    Texture2D texture(2, 2);
    // With a width of 2 the valid x values are 0 and 1, so these miss on either side.
    texture.SetPixel(5, 0, {1, 1, 1, 1});
    texture.SetPixel(-1, 0, {1, 1, 1, 1});
    EXPECT_EQ(texture.GetPixel(5, 0), Color32{});
    for (const auto& pixel : texture.Pixels())
        EXPECT_EQ(pixel, Color32{});
}

} // namespace
} // namespace Ruvadi::Engine
