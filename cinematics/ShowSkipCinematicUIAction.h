#pragma once
// Offers the skip button for _duration frames from the action's first step; a press ends the playback after the
// frame in progress (the context's EndSegment(0)). The button is a copy of _skipCinematicUIPrefab under the actor's
// object (under the playback root for an actor without one), the template loaded once by the address
// "prefab_SkipCinematicUI" when the action has none. The button and its subscription live on the authored action, as
// every action that makes interface objects keeps them; they go when the duration has passed, when the instance is
// disposed before that (the playback ended or was disposed: a later press must not reach a context that is gone) and in
// OnCutsceneSaved. Main thread only.
//
//     auto& skip = actionObject.AddComponent<ShowSkipCinematicUIAction>();
//     skip._duration = 60;

#include "cinematics/AbstractAction.h"
#include "cinematics/AbstractActionInstance.h"
#include "core/ChList.h"
#include "engine/ObjectRef.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::Engine
{
class ObjectTemplate;
}

namespace Ruvadi::Cinematics
{

class IPlaybackContext;

class ShowSkipCinematicUIAction final : public AbstractAction
{
public:
    static constexpr const char* kKindName = "ShowSkipCinematicUIAction";
    static constexpr const char* SKIP_CINEMATIC_UI_ADDRESSABLE_NAME = "prefab_SkipCinematicUI";

    [[nodiscard]] static const Core::LogGroup& Log();

    // How long the button is offered, in frames.
    std::int32_t _duration = 0;
    // The button's template: an object to copy, or a template to build (a layout document); loaded by address
    // when neither is set, then kept.
    Engine::ObjectRef _skipCinematicUIPrefab;
    std::shared_ptr<const Engine::ObjectTemplate> m_skipCinematicUILayout;

    [[nodiscard]] std::unique_ptr<AbstractActionInstance> InstantiateAction() const override;
    [[nodiscard]] std::string ActionName() const override { return kKindName; }
    void OnCutsceneSaved() override { ClearReference(); }

    // Hides and destroys the button at once and ends the subscription; nothing when there is none.
    void ClearReference();
    // The button shown now; null when none.
    [[nodiscard]] Engine::GameObject* SkipCinematicUI() const { return _skipCinematicUI.Get(); }
    // The press: ends the playback of the context that showed the button.
    void SkipCinematicButtonPressed();

    class SkipCinematicInstance;

private:
    void CheckAndCreateSkipCinematicUI(Engine::GameObject& parent);
    void InitSkipCinematicUI(Engine::GameObject& parent);

    IPlaybackContext* _ctx = nullptr;
    Engine::ObjectRef _skipCinematicUI;
    Core::ChList _chList;
    // Which instance made the button: only that one's disposal clears it.
    const void* m_shownBy = nullptr;
};

class ShowSkipCinematicUIAction::SkipCinematicInstance final : public AbstractActionInstance
{
public:
    explicit SkipCinematicInstance(ShowSkipCinematicUIAction& action) : AbstractActionInstance(action), m_action(action)
    {
    }

    // The base's, then stores the context on the action.
    void Fixup(IPlaybackContext& context) override;

protected:
    ActionState DoTick(IAttributeList& dest, float frame) override;
    void OnDispose() override;

private:
    ShowSkipCinematicUIAction& m_action;
    IPlaybackContext* m_ctx = nullptr;
    float _startFrame = -1.0f;
};

} // namespace Ruvadi::Cinematics
