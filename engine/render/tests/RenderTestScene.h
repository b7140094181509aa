#pragma once
// The renderer's test scenes: the toolkit's test runtime on a small screen with the default fonts, helpers that
// place rects in canvas units from the lower left, and the screen rendered after one frame.

#include "engine/Texture2D.h"
#include "engine/render/DefaultFonts.h"
#include "engine/render/Renderer.h"
#include "engine/ui/tests/UiTestScene.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{

class RenderTestScene : public UiTestScene
{
protected:
    void SetUp() override
    {
        UiTestScene::SetUp();
        ScreenInfo screen;
        screen.Width = 160;
        screen.Height = 120;
        ASSERT_TRUE(Runtime->SetScreen(screen));
        ASSERT_NE(DefaultFonts::Install(*Runtime), nullptr) << "the default fonts of fonts-dejavu-core";
        Root = MakeCanvas().GetRectTransform();
    }

    // A rect at (x, y) from the parent's lower left, w x h canvas units.
    RectTransform& Place(const std::string& name, RectTransform* parent, float x, float y, float w, float h)
    {
        RectTransform& rect = MakeRect(name, parent != nullptr ? parent : Root);
        (void)rect.SetAnchors({0, 0}, {0, 0});
        (void)rect.SetPivot({0, 0});
        (void)rect.SetAnchoredPosition({x, y});
        (void)rect.SetSizeDelta({w, h});
        return rect;
    }

    [[nodiscard]] RenderSurface Render()
    {
        Frame();
        return Runtime->Extension<Renderer>().RenderScreen();
    }

    [[nodiscard]] static std::shared_ptr<Texture2D> Fixture(const std::string& name)
    {
        std::ifstream in(std::string(RUVADI_RENDER_FIXTURE_DIR) + "/" + name, std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        auto texture = std::make_shared<Texture2D>();
        EXPECT_TRUE(texture->LoadImage(bytes)) << name;
        return texture;
    }

    static Color Rgb(int r, int g, int b, float a = 1.0f)
    {
        return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, a};
    }

    RectTransform* Root = nullptr;
};

} // namespace Ruvadi::Engine
