#pragma once
// A newly won hero flies from its popup into its roster slot: the model moves (in the character camera's world) to
// where the slot shows on screen through the roster camera, shrinking to nothing and switched off on the way; the
// slot then swaps its locked look for the unlocked one, bursts its particle (at once, after
// rosterParticleInterruptTime, or not at all when that is negative) and pulses numTimesToPulse times; the finish
// comes with the end of the pulse. The slot is child "roster_index" of rosterContent; its unlocked look is child 0's
// child 1 and its locked look child 0's child 2's child 1. A slot or look that is not there is warned about and the
// model flies to the origin; nothing indexes past a list.
//
//     PopupModelToRosterTween::Log() writes to "ui.popup_to_roster_tween" (level Error).

#include "engine/Vector3.h"
#include "engine/tween/SequenceHandle.h"
#include "ui/controls/tweens/AbstractTweenSequence.h"

#include <string_view>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::Engine
{
class Camera;
class GameObject;
class ParticleSystem;
class Transform;
} // namespace Ruvadi::Engine

namespace Ruvadi::UI::Controls::Tweens
{

class PopupModelToRosterTween final : public AbstractTweenSequence
{
public:
    static constexpr std::string_view kLogGroup = "ui.popup_to_roster_tween";
    static constexpr std::string_view RosterIndexKey = "roster_index";
    static constexpr std::string_view kNoSlot = "Target roster transform could not be found.";
    static constexpr std::string_view kNoLook = "Locked or unlocked rect is null, could not find position.";
    static const Core::LogGroup& Log();

    SequenceResult Setup() override { return SequenceResult::Ok(); }
    SequenceResult SetContextualData(const ContextualData& contextualData) override;
    SequenceResult Play(SequenceFinished onSequenceFinished) override;
    SequenceResult Stop() override;
    SequenceResult Reset() override;

    Engine::Camera* characterCamera = nullptr;
    Engine::Camera* rosterCamera = nullptr;
    Engine::Transform* modelParent = nullptr;
    Engine::Transform* rosterContent = nullptr;
    float portraitMaxScale = 1.2f;
    float modelToPortraitDuration = 1.5f;
    float positionToRemoveModelInSeconds = 1.0f;
    float portraitPulseDuration = 0.2f;
    int numTimesToPulse = 2;
    float rosterParticleInterruptTime = 0.0f;

    [[nodiscard]] const Engine::SequenceHandle& Flight() const { return _mainSeq; }
    [[nodiscard]] const Engine::SequenceHandle& Pulse() const { return _pulseSeq; }
    [[nodiscard]] Engine::Vector3 ModelTarget() const { return _modelTargetPos; }
    [[nodiscard]] int RosterIndex() const { return _rosterIndex; }

protected:
    void OnDestroy() override;

private:
    void FindSlot();
    void BuildPulse();
    void BuildFlight();
    void PlayParticle();

    Engine::SequenceHandle _mainSeq;
    Engine::SequenceHandle _pulseSeq;
    SequenceFinished _onSequenceFinished;
    Engine::Vector3 _modelTargetPos;
    Engine::Transform* _targetRosterTransform = nullptr;
    Engine::GameObject* _targetRosterUnlockedRect = nullptr;
    Engine::GameObject* _targetRosterLockedRect = nullptr;
    Engine::ParticleSystem* _rosterParticle = nullptr;
    int _rosterIndex = 0;
};

} // namespace Ruvadi::UI::Controls::Tweens
