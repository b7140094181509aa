#pragma once
// What the button control tests share: the control scene of the framework's kit with the runtime in the locator (for
// sprite loads and the frame number), the trigger recorder that element interactions report to, a scene manager whose
// busy flag the test sets, the popup recorder, the lines of both button log groups, and a button object (an image as
// its target graphic, a text display child, optionally a rider) under a canvas. Test-only.

#include "boot/ISceneManager.h"
#include "boot/tests/FlagSceneManager.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/Sprite.h"
#include "engine/SpriteAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEffect.h"
#include "ui/controls/BasicButtonUIControl.h"
#include "ui/controls/PressAndHoldButtonUIControl.h"
#include "ui/framework/api/IPopupManager.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/tests/ControlTestKit.h"
#include "ui/framework/tests/ElementTestKit.h"
#include "ui/framework/tests/UIManagerTestKit.h"
#include "ui/framework/text/TextRider.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::UI::Controls::Testing
{

using Strings = std::vector<std::string>;

// Every level of the two groups is heard (a group's level is set by its first creation).
[[maybe_unused]] inline const Core::LogGroup& s_buttonLog =
    Core::LogGroup::Create("ui.button_ui_control", Core::LogLevel::Trace);
[[maybe_unused]] inline const Core::LogGroup& s_holdLog =
    Core::LogGroup::Create("ui.press_hold_button_ui_control", Core::LogLevel::Trace);

// A button's object and its parts.
template <typename C> struct ButtonParts
{
    Engine::GameObject* Object = nullptr;
    C* Control = nullptr;
    Engine::Image* Image = nullptr;
    Engine::Text* Label = nullptr;
    Framework::Text::TextRider* Rider = nullptr;
};

class ButtonScene
{
public:
    ButtonScene()
    {
        m_canvas.AddComponent<Engine::Canvas>();
        // Sprites and atlases the records name.
        auto& content = m_scene.Runtime().Content();
        content.Register("btn_ok", std::make_shared<Engine::Sprite>("btn_ok"));
        content.Register("btn_cancel", std::make_shared<Engine::Sprite>("btn_cancel"));
        for (const char* atlas : {"atlas_a", "atlas_b"})
        {
            auto sprite = std::make_shared<Engine::Sprite>("ok");
            m_atlasSprites.emplace(atlas, sprite.get());
            content.Register(atlas, std::make_shared<Engine::SpriteAtlas>(
                                        atlas, std::vector<std::shared_ptr<Engine::Sprite>>{sprite}));
        }
    }

    // A button under the canvas (or off any canvas), with a text display child and, when asked, a rider beside it.
    template <typename C> ButtonParts<C> Button(std::string id, bool onCanvas = true, bool rider = false)
    {
        ButtonParts<C> parts;
        parts.Object = &m_scene.Object("button " + id, onCanvas ? &m_canvas : nullptr);
        parts.Image = &parts.Object->template AddComponent<Engine::Image>();
        auto& label = m_scene.Object("label", parts.Object);
        parts.Label = &label.template AddComponent<Engine::Text>();
        if (rider)
            parts.Rider = &label.template AddComponent<Framework::Text::TextRider>();
        parts.Control = &parts.Object->template AddComponent<C>();
        parts.Control->SetTargetGraphic(parts.Image);
        parts.Control->SetTargetImages({parts.Image});
        parts.Control->SetId(std::move(id));
        return parts;
    }
    std::shared_ptr<Framework::ButtonElement> Element(const std::string& controllerId, std::string id,
                                                      std::function<void()> click = {})
    {
        return m_scene.Make<Framework::ButtonElement>(controllerId, std::move(id), std::string("Buy"),
                                                      std::string("btn_ok"), std::move(click),
                                                      Framework::TextReferenceList{});
    }

    // One frame: the runtime's (loads complete, the frame number grows, Update runs) after `seconds`, then the
    // element pass (deferred notifications).
    void Frame(double seconds = 0.1)
    {
        m_scene.Clock().Advance(seconds);
        m_scene.Runtime().Tick();
        m_scene.Pass();
    }
    // The element pass only, within the current frame.
    void Pass() { m_scene.Pass(); }

    // The sprite "ok" of atlas_a or atlas_b.
    [[nodiscard]] Engine::Sprite* AtlasSprite(const std::string& atlas) const { return m_atlasSprites.at(atlas); }
    [[nodiscard]] Framework::Testing::ControlScene& Scene() { return m_scene; }
    [[nodiscard]] Framework::Testing::ControlUIManager& Manager() { return m_scene.Manager(); }

    std::shared_ptr<Boot::Testing::FlagSceneManager> Scenes = std::make_shared<Boot::Testing::FlagSceneManager>();
    std::shared_ptr<Framework::Testing::RecordingPopups> Popups =
        std::make_shared<Framework::Testing::RecordingPopups>();
    std::shared_ptr<Framework::Testing::RecordingTriggers> Triggers =
        std::make_shared<Framework::Testing::RecordingTriggers>();
    Strings Log; // the lines of both button groups, in order

private:
    Framework::Testing::ControlScene m_scene;
    Core::Singleton<Engine::Runtime>::Restore m_runtimeSwap = Core::Singleton<Engine::Runtime>::Temp(m_scene.Runtime());
    Core::Singleton<Boot::ISceneManager>::Restore m_scenesSwap = Core::Singleton<Boot::ISceneManager>::Temp(Scenes);
    Core::Singleton<State::Rules::ITriggerManager>::Restore m_triggersSwap =
        Core::Singleton<State::Rules::ITriggerManager>::Temp(Triggers);
    Core::Singleton<Framework::IPopupManager>::Restore m_popupsSwap =
        Core::Singleton<Framework::IPopupManager>::Temp(Popups);
    Core::ChList m_logSubscription{Core::StaticCh<Core::LogGroup::EvtLog>::Subscribe(
        [this](const Core::LogGroup::EvtLog& line)
        {
            if (line.Group == "ui.button_ui_control" || line.Group == "ui.press_hold_button_ui_control")
                Log.push_back(line.Message);
        })};
    Engine::GameObject& m_canvas = m_scene.Object("canvas");
    std::map<std::string, Engine::Sprite*> m_atlasSprites;
};

} // namespace Ruvadi::UI::Controls::Testing
