#include "boot/content/BuiltInContent.h"

#include "boot/content/AssetLoadingExtensions.h"
#include "boot/content/tests/ContentFixture.h"
#include "engine/Sprite.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

namespace Ruvadi::Boot::Content
{
namespace
{

using BuiltInContentTest = Testing::ContentFixture;

// A failed picture load shows the built-in indicator, which has pixels of its own: a sprite without a texture would
// draw nothing, and the failure would not be seen on screen.
TEST_F(BuiltInContentTest, TheMissingSpriteIndicatorIsAMagentaSquareThatAFailedLoadShows)
{
    BuiltInContent::Register(Content());
    auto indicator = AssetLoadingExtensions::SetMissingSpriteIndicator();
    Frame();
    const Engine::Sprite* missing = AssetLoadingExtensions::MissingSprite();
    ASSERT_NE(missing, nullptr);
    const Engine::Texture2D* texture = missing->Texture();
    ASSERT_NE(texture, nullptr);
    ASSERT_GT(texture->Width(), 0);
    ASSERT_GT(texture->Height(), 0);
    EXPECT_EQ(missing->TextureRect().width, static_cast<float>(texture->Width()));
    EXPECT_EQ(missing->TextureRect().height, static_cast<float>(texture->Height()));
    for (int y = 0; y < texture->Height(); ++y)
    {
        for (int x = 0; x < texture->Width(); ++x)
        {
            const Engine::Color32 pixel = texture->GetPixel(x, y);
            EXPECT_EQ(pixel.r, 255) << x << "," << y;
            EXPECT_EQ(pixel.g, 0) << x << "," << y;
            EXPECT_EQ(pixel.b, 255) << x << "," << y;
            EXPECT_EQ(pixel.a, 255) << x << "," << y;
        }
    }

    Content().SetLoadBehaviour("absent_picture", Engine::LoadBehaviour::Fail("no such key"));
    auto& image = Runtime().CreateObject("image").AddComponent<Engine::Image>();
    auto load = AssetLoadingExtensions::LoadAsync(image, "absent_picture", {}, nullptr);
    Frame();
    EXPECT_EQ(image.GetSprite(), missing);
    load.Release();
    AssetLoadingExtensions::ReleaseMissingSpriteIndicator(indicator);
}

} // namespace
} // namespace Ruvadi::Boot::Content
