#pragma once
// The combat cutscene action that plays a character's most relevant combat animation for authored criteria: the
// clip the character's own priority sets choose (outside combat, or simulated, the authored override clip) plays
// once from the action's first frame, with root motion when asked, and is handed over as the previous clip when it
// ends, so the next clip blends from it. A combat character's animations start preloading when the playback fixes
// the action up. Ends at once, setting nothing, without criteria, without a model or without a clip. Main thread
// only.
//
//     auto& play = actionObject.AddComponent<PlayCombatPrioritySetAnimationAction>();
//     play._combatAnimationCriteria = victoryCriteria;

#include "cinematics/AbstractAction.h"
#include "cinematics/AbstractActionInstance.h"

#include <memory>
#include <string>

namespace Ruvadi::Engine
{
class AnimationClip;
}

namespace Ruvadi::Animation::Playback
{
class RigTypeHelper;
}

namespace Ruvadi::Animation::Events
{
class AnimationPrioritySetList;
}

namespace Ruvadi::Combat::Presentation
{

class CombatAnimationCriteria;

class PlayCombatPrioritySetAnimationAction final : public Cinematics::AbstractAction
{
public:
    static constexpr const char* kKindName = "PlayCombatPrioritySetAnimationAction";
    // Cutscene frames per second.
    static constexpr float kFramesPerSecond = 30.0f;

    std::shared_ptr<const CombatAnimationCriteria> _combatAnimationCriteria;
    bool _applyRootMotion = true;
    // The clip played outside combat (authoring previews, simulated playbacks).
    std::shared_ptr<const Engine::AnimationClip> _editorAnimationOverride;

    [[nodiscard]] std::unique_ptr<Cinematics::AbstractActionInstance> InstantiateAction() const override;
    [[nodiscard]] std::string ActionName() const override { return kKindName; }

    class Instance;
};

class PlayCombatPrioritySetAnimationAction::Instance final : public Cinematics::AbstractActionInstance
{
public:
    explicit Instance(const PlayCombatPrioritySetAnimationAction& action)
        : AbstractActionInstance(action), _action(action)
    {
    }

    // The base's; keeps the context and, outside a simulation, starts preloading the model's combat animations.
    void Fixup(Cinematics::IPlaybackContext& ctx) override;

    // The clip this playback chose on its first tick (none before it, or when there was none to choose).
    [[nodiscard]] const std::shared_ptr<const Engine::AnimationClip>& ChosenClip() const { return _chosenClip; }
    [[nodiscard]] bool StartedPreloading() const { return _startedPreloading; }

protected:
    Cinematics::ActionState DoTick(Cinematics::IAttributeList& dest, float frame) override;

private:
    [[nodiscard]] std::shared_ptr<const Engine::AnimationClip> ChooseClip() const;

    const PlayCombatPrioritySetAnimationAction& _action;
    bool _startedPreloading = false;
    Animation::Playback::RigTypeHelper* _rigTypeHelper = nullptr;
    Animation::Events::AnimationPrioritySetList* _prioritySetList = nullptr;
    float _startFrame = -1.0f;
    Cinematics::IPlaybackContext* _ctx = nullptr;
    // Kept per playback: the authored action is shared by every playback of its cutscene.
    std::shared_ptr<const Engine::AnimationClip> _chosenClip;
};

} // namespace Ruvadi::Combat::Presentation
