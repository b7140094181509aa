#pragma once
// What the tests of the slider, count-down, animator, loader and spawner controls share: the control scene of the
// UI framework's kit with its runtime in the locator (the content loads use it), a canvas, and the trigger manager
// and popup manager that an element's interaction and a disable message reach, both recording. Test-only.

#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "state/rules/ITriggerManager.h"
#include "ui/framework/api/IPopupManager.h"
#include "ui/framework/tests/ControlTestKit.h"
#include "ui/framework/tests/ElementTestKit.h"
#include "ui/framework/tests/UIManagerTestKit.h"

#include <memory>
#include <string>

namespace Ruvadi::UI::Controls::Testing
{

class InteractionScene
{
public:
    InteractionScene() { Canvas.AddComponent<Engine::Canvas>(); }

    // A tick of the runtime (its components' updates, the content's completions) after `seconds` of game time.
    void Tick(double seconds = 1.0 / 60.0)
    {
        Scene.Clock().Advance(seconds);
        Scene.Runtime().Tick();
    }
    Engine::GameObject& Object(std::string name, Engine::GameObject* parent = nullptr)
    {
        return Scene.Object(std::move(name), parent != nullptr ? parent : &Canvas);
    }

    Framework::Testing::ControlScene Scene;
    Engine::GameObject& Canvas = Scene.Object("canvas");
    std::shared_ptr<Framework::Testing::RecordingPopups> Popups =
        std::make_shared<Framework::Testing::RecordingPopups>();
    std::shared_ptr<Framework::Testing::RecordingTriggers> Triggers =
        std::make_shared<Framework::Testing::RecordingTriggers>();

private:
    Core::Singleton<Engine::Runtime>::Restore m_runtimeSwap = Core::Singleton<Engine::Runtime>::Temp(Scene.Runtime());
    Core::Singleton<State::Rules::ITriggerManager>::Restore m_triggersSwap =
        Core::Singleton<State::Rules::ITriggerManager>::Temp(Triggers);
    Core::Singleton<Framework::IPopupManager>::Restore m_popupsSwap =
        Core::Singleton<Framework::IPopupManager>::Temp(Popups);
};

} // namespace Ruvadi::UI::Controls::Testing
