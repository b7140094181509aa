#include "boot/content/BuiltInContent.h"

#include "boot/content/AssetLoadingExtensions.h"
#include "boot/content/tests/ContentFixture.h"
#include "engine/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/PicturePlaceholder.h"

#include <gtest/gtest.h>

namespace Ruvadi::Boot::Content
{
namespace
{

using BuiltInContentTest = Testing::ContentFixture;

// A failed picture load shows the built-in indicator, which has pixels of its own: a sprite without a texture would
// draw nothing, and the failure would not be seen on screen. Its pixels are a neutral framed panel, never a loud
// colour, and it is marked as the stand-in, so an image showing it draws the placeholder with the key's initial.
TEST_F(BuiltInContentTest, TheMissingSpriteIndicatorIsANeutralFramedPanelThatAFailedLoadShowsAsThePlaceholder)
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
    EXPECT_TRUE(missing->StandsInForMissing());
    for (int y = 0; y < texture->Height(); ++y)
    {
        for (int x = 0; x < texture->Width(); ++x)
        {
            const bool edge = x == 0 || y == 0 || x == texture->Width() - 1 || y == texture->Height() - 1;
            EXPECT_EQ(texture->GetPixel(x, y),
                      edge ? Engine::PicturePlaceholder::kInk : Engine::PicturePlaceholder::kFill)
                << x << "," << y;
        }
    }

    Content().SetLoadBehaviour("absent_picture", Engine::LoadBehaviour::Fail("no such key"));
    auto& image = Runtime().CreateObject("image").AddComponent<Engine::Image>();
    auto load = AssetLoadingExtensions::LoadAsync(image, "absent_picture", {}, nullptr);
    Frame();
    EXPECT_EQ(image.GetSprite(), missing);
    EXPECT_TRUE(image.DrawsPlaceholder());
    EXPECT_EQ(image.MissingKey(), "absent_picture");
    load.Release();
    AssetLoadingExtensions::ReleaseMissingSpriteIndicator(indicator);
}

} // namespace
} // namespace Ruvadi::Boot::Content
