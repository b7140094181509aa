#pragma once
// The transitions into a map point of interest, chosen by "TYPE": None (an empty step), Open (the two door leaves
// unlock, a flash stretches between them and collapses, the doors slide open or shut while their container scales
// for the walk-through), Punch (a shake), Cut (keeps the step built before) and Curtain (a full-screen curtain
// cleared or dropped by a free tween outside the step). "OPEN" chooses opening or closing, "QUICK" plays at
// _fastTimeScale. The step is a free sequence of the tween library: it starts on its own at the update after Setup
// and is discarded at its end. Play reports the finish at the end of that step whenever it comes; when there is no
// step to wait for (a Cut with nothing before it, a type out of range, a step already over) the finish comes at
// once. Stop completes the step with its callbacks; Reset rewinds it and discards it.
//
// With the defaults an opening door ends at 1.5 s (0.3 s when quick), a closing one at 1.75 s.

#include "engine/Color.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/TweenHandle.h"
#include "ui/controls/tweens/AbstractTweenSequence.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Ruvadi::Boot::Services
{
class PoolObject;
}

namespace Ruvadi::Engine
{
class Image;
class Transform;
} // namespace Ruvadi::Engine

namespace Ruvadi::UI::Controls
{
class VFXSpawner;
}

namespace Ruvadi::UI::Controls::Tweens
{

enum class POISequenceAction : std::int32_t
{
    None = 0,
    Open = 1,
    Punch = 2,
    Cut = 3,
    Curtain = 4,
};

class POITransitionSequence final : public AbstractTweenSequence
{
public:
    static constexpr const char* kLogGroup = "ui.tween_sequences";

    SequenceResult Setup() override;
    SequenceResult SetContextualData(const ContextualData& contextualData) override;
    SequenceResult Play(SequenceFinished onSequenceFinished) override;
    SequenceResult Stop() override;
    SequenceResult Reset() override;

    POISequenceAction _type = POISequenceAction::None;
    bool _open = true;
    bool _quick = false;
    int _fastTimeScale = 5;
    Engine::Transform* _rtDoor = nullptr;
    Engine::Transform* _ltDoor = nullptr;
    Engine::Transform* _doorContainer = nullptr;
    Engine::Transform* _leftOpen = nullptr;
    Engine::Transform* _leftClosed = nullptr;
    Engine::Transform* _rightOpen = nullptr;
    Engine::Transform* _rightClosed = nullptr;
    Engine::Transform* _shakeTransform = nullptr;
    Engine::Image* _flashImage = nullptr;
    Engine::Image* _curtainImage = nullptr;
    VFXSpawner* vfxSpawner = nullptr;
    Boot::Services::PoolObject* _openVFX = nullptr;
    float SLOW_OPEN_DURATION = 1.25f;
    float WALK_THROUGH_DURATION = 1.0f;
    float SCALE_FACTOR = 2.0f;
    float UNLOCK_MOVE_FACTOR = 0.37f;
    float UNLOCK_PAUSE_DURATION = 0.25f;
    float UNLOCK_OPEN_DURATION = 0.1f;
    float INITIAL_SCALE = 1.1f;
    float FLASH_SCALE = 5.0f;
    float PUNCH_STRENGTH = 15.0f;
    Engine::Color _clearColor{0.0f, 0.0f, 0.0f, 0.0f};
    Engine::Color _curtainColor{0.0f, 0.0f, 0.0f, 1.0f};

    [[nodiscard]] const Engine::SequenceHandle& MainSequence() const { return _mainSequence; }

protected:
    // The step and the curtain tween call into this component; they go with it.
    void OnDestroy() override;

private:
    // The finish callbacks waiting for the end of one built step.
    using Waiting = std::shared_ptr<std::vector<SequenceFinished>>;

    // Makes _mainSequence a new free step whose end runs the callbacks Play hands it.
    void NewStep();
    void BuildDoors();
    // False (and logged) when a marker or object the door transition needs is unset.
    [[nodiscard]] bool HasDoorParts() const;

    Engine::SequenceHandle _mainSequence;
    Engine::TweenHandle m_curtainTween;
    Waiting m_waiting;
};

} // namespace Ruvadi::UI::Controls::Tweens
