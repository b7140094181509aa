#pragma once
// What the image control tests share: the control scene of the framework's kit with the runtime in the locator,
// sprites "pic_a" (200 x 100) and "pic_b" (50 x 100), atlases "atlas_a" and "atlas_b" (each with "star" and "moon"),
// the built-in missing-sprite indicator loaded, the lines of both image log groups, and an image control object
// (with a 100 x 100 rect) under a canvas. Test-only.

#include "boot/content/AssetLoadingExtensions.h"
#include "boot/content/BuiltInContent.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/Sprite.h"
#include "engine/SpriteAtlas.h"
#include "engine/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/controls/BasicImageUIControl.h"
#include "ui/controls/CustomAngleFilledImageUIControl.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/tests/ControlTestKit.h"

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::UI::Controls::Testing
{

using Strings = std::vector<std::string>;

[[maybe_unused]] inline const Core::LogGroup& s_imageLog =
    Core::LogGroup::Create("ui.image_ui_control", Core::LogLevel::Trace);
[[maybe_unused]] inline const Core::LogGroup& s_angleLog =
    Core::LogGroup::Create("ui.custom_angle_filled_image_ui_control", Core::LogLevel::Trace);

// An image control's object and its parts.
template <typename C> struct ImageParts
{
    Engine::GameObject* Object = nullptr;
    Engine::RectTransform* Rect = nullptr;
    C* Control = nullptr;
};

// The sprite's name, "none" without one.
inline std::string SpriteName(const Engine::Image& image)
{
    return image.GetSprite() != nullptr ? image.GetSprite()->Name() : std::string("none");
}

inline std::shared_ptr<Engine::Sprite> SizedSprite(const std::string& name, int width, int height)
{
    return Engine::Sprite::FromTexture(name, std::make_shared<Engine::Texture2D>(width, height));
}

class ImageScene
{
public:
    ImageScene()
    {
        m_canvas.AddComponent<Engine::Canvas>();
        auto& content = m_scene.Runtime().Content();
        Boot::Content::BuiltInContent::Register(content);
        content.Register("pic_a", SizedSprite("pic_a", 200, 100));
        content.Register("pic_b", SizedSprite("pic_b", 50, 100));
        for (const char* atlas : {"atlas_a", "atlas_b"})
            content.Register(atlas, std::make_shared<Engine::SpriteAtlas>(
                                        atlas, std::vector<std::shared_ptr<Engine::Sprite>>{
                                                   SizedSprite(std::string(atlas) + "/star", 10, 10),
                                                   SizedSprite(std::string(atlas) + "/moon", 10, 10)}));
        m_missing = Boot::Content::AssetLoadingExtensions::SetMissingSpriteIndicator();
        Frame();
        Log.clear();
        LoadLog.clear();
    }
    ~ImageScene() { Boot::Content::AssetLoadingExtensions::ReleaseMissingSpriteIndicator(m_missing); }
    ImageScene(const ImageScene&) = delete;
    ImageScene& operator=(const ImageScene&) = delete;

    // An image control under the canvas, its rect 100 x 100 (or the size given), not yet registered.
    template <typename C = BasicImageUIControl>
    ImageParts<C> Image(std::string id, Engine::Image::Type type = Engine::Image::Type::Simple,
                        Engine::Vector2 size = {100.0f, 100.0f})
    {
        ImageParts<C> parts;
        parts.Object = &m_scene.Object("image " + id, &m_canvas);
        parts.Rect = &parts.Object->template AddComponent<Engine::RectTransform>();
        parts.Rect->SetSizeDelta(size);
        parts.Control = &parts.Object->template AddComponent<C>();
        parts.Control->SetType(type);
        parts.Control->SetId(std::move(id));
        return parts;
    }
    std::shared_ptr<Framework::ImageElement> Element(std::string id, std::string path = "pic_a")
    {
        return m_scene.Make<Framework::ImageElement>("Sample_Controller", std::move(id), std::move(path), 1.0f);
    }

    // One frame: the runtime's (loads complete, Update runs), then the element pass (deferred notifications).
    void Frame(double seconds = 0.1)
    {
        m_scene.Clock().Advance(seconds);
        m_scene.Runtime().Tick();
        m_scene.Pass();
    }
    // The element pass only.
    void Pass() { m_scene.Pass(); }
    void Settle(int frames = 4)
    {
        for (int frame = 0; frame < frames; ++frame)
            Frame();
    }

    [[nodiscard]] Engine::AssetTable& Content() { return m_scene.Runtime().Content(); }
    [[nodiscard]] Engine::Runtime& Runtime() { return m_scene.Runtime(); }
    [[nodiscard]] Framework::Testing::ControlScene& Scene() { return m_scene; }
    // Loads of a key still held: succeeded and not released.
    [[nodiscard]] int Held(const std::string& key) const
    {
        const auto counts = const_cast<ImageScene*>(this)->Content().CountsOf(key);
        return counts.Completed - counts.Released;
    }
    [[nodiscard]] int Loads(const std::string& key) const
    {
        const auto counts = const_cast<ImageScene*>(this)->Content().CountsOf(key);
        return counts.Completed + counts.Failed + counts.InFlight;
    }
    // Lines of the image control's group that carry the text.
    [[nodiscard]] int LinesWith(const std::string& text) const
    {
        int count = 0;
        for (const auto& line : Log)
            count += line.find(text) != std::string::npos ? 1 : 0;
        return count;
    }

    Strings Log;     // the lines of both image groups, in order
    Strings LoadLog; // the lines of the picture loads themselves

private:
    Framework::Testing::ControlScene m_scene;
    Core::Singleton<Engine::Runtime>::Restore m_runtimeSwap = Core::Singleton<Engine::Runtime>::Temp(m_scene.Runtime());
    Core::ChList m_logSubscription{Core::StaticCh<Core::LogGroup::EvtLog>::Subscribe(
        [this](const Core::LogGroup::EvtLog& line)
        {
            if (line.Group == "ui.image_ui_control" || line.Group == "ui.custom_angle_filled_image_ui_control")
                Log.push_back(line.Message);
            if (line.Group == "core.asset_loading_extensions")
                LoadLog.push_back(line.Message);
        })};
    Engine::GameObject& m_canvas = m_scene.Object("canvas");
    Engine::AsyncOperationHandle<Engine::Sprite> m_missing;
};

} // namespace Ruvadi::UI::Controls::Testing
