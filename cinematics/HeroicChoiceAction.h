#pragma once
// Holds the cutscene on the heroic-choice screen until the player picks an option (EvtChoicesPressed) or backs
// out (EvtChoicesCancelled). On its first step it makes the screen's background canvas (on the cutscene's layer of
// _bgUILayer, drawn by the background camera) and the screen itself under the foreground camera of _bgUICamera,
// and registers their interface controls with the screen's controller, which owns the options. An action without
// its camera is an authoring fault: it is logged and the screen is shown without the background, under the
// playback root. Disposing the instance unregisters the controls and ends the subscriptions, once; choice events
// after that reach nothing. In a simulation the action is done at once. Main thread only.
//
//     auto& choice = actionObject.AddComponent<HeroicChoiceAction>();
//     choice._uiPrefab = heroicChoiceScreen;
//     choice._bgUICamera = &cameraActor;

#include "cinematics/AbstractAction.h"
#include "cinematics/AbstractActionInstance.h"
#include "core/ChList.h"
#include "engine/ObjectRef.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::Engine
{
class Camera;
class ObjectTemplate;
} // namespace Ruvadi::Engine

namespace Ruvadi::UI::Framework
{
class IUIControl;
}

namespace Ruvadi::Cinematics
{

namespace Actors
{
class CameraActor;
}

class IPlaybackContext;

class HeroicChoiceAction final : public AbstractAction
{
public:
    static constexpr const char* kKindName = "HeroicChoiceAction";

    // "cinematics.heroic_choice", from Error.
    [[nodiscard]] static const Core::LogGroup& Log();

    std::shared_ptr<const Engine::ObjectTemplate> _uiPrefab;
    std::shared_ptr<const Engine::ObjectTemplate> _bgUIPrefab;
    std::int32_t _bgUILayer = 0;
    const Actors::CameraActor* _bgUICamera = nullptr;

    [[nodiscard]] std::unique_ptr<AbstractActionInstance> InstantiateAction() const override;
    [[nodiscard]] std::string ActionName() const override { return kKindName; }

    // The foreground camera of _bgUICamera; null without that actor or before its camera is made.
    [[nodiscard]] Engine::Camera* GetTargetCamera() const;
    // Deactivates the choices object held on the action, when there is one.
    void ClearReference();

    // The choices object held on the action itself (only ClearReference reads it).
    Engine::ObjectRef _heroicEncounterChoicesUI;

    class Instance;
};

class HeroicChoiceAction::Instance final : public AbstractActionInstance
{
public:
    explicit Instance(const HeroicChoiceAction& action) : AbstractActionInstance(action), m_action(action) {}

    // The base's, then keeps the context.
    void Fixup(IPlaybackContext& context) override;

    [[nodiscard]] int SelectedChoice() const { return _selectedChoice; }
    [[nodiscard]] bool IsCancelled() const { return _isCancelled; }
    [[nodiscard]] Engine::GameObject* Screen() const { return _heroicEncounterChoicesUI.Get(); }
    [[nodiscard]] Engine::GameObject* Background() const { return _bgUI.Get(); }
    [[nodiscard]] std::size_t ControlCount() const { return _uiControls.size(); }

protected:
    ActionState DoTick(IAttributeList& dest, float frame) override;
    void OnDispose() override;

private:
    // One registered control, with its object to tell whether it still lives.
    struct Control
    {
        Engine::ObjectRef Object;
        Ruvadi::UI::Framework::IUIControl* Ui = nullptr;
    };

    void CreateBranchingChoiceUI();
    void AddUIControls(Engine::GameObject& object);
    void RegisterUIControls();

    const HeroicChoiceAction& m_action;
    IPlaybackContext* _ctx = nullptr;
    float _startFrame = -1.0f;
    Engine::ObjectRef _heroicEncounterChoicesUI;
    Engine::ObjectRef _bgUI;
    std::vector<Control> _uiControls;
    Core::ChList _chList;
    int _selectedChoice = -1;
    bool _isCancelled = false;
};

} // namespace Ruvadi::Cinematics
