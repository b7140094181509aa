#pragma once
// Moves its actor towards a target (an actor with an offset, or a world point): a fixed fraction of the remaining
// way each step, or at a constant speed; optionally turning to face where it goes or where it is going to. Ends when
// it is within _deltaDone of the destination, or after _duration frames when one is set. Main thread only.
//
//     auto& move = actionObject.AddComponent<MoveToAction>();
//     move._target._actor = &door;
//     move._moveMode = MoveToAction::MoveMode::ConstantSpeed;
//     move._speed = FloatValue{3.0f};

#include "cinematics/AbstractAction.h"
#include "cinematics/AbstractActionInstance.h"
#include "cinematics/FloatValue.h"
#include "cinematics/Target.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Ruvadi::Cinematics
{

class MoveToAction final : public AbstractAction
{
public:
    static constexpr const char* kKindName = "MoveToAction";

    enum class MoveMode
    {
        Lerp = 0,
        ConstantSpeed = 1,
    };
    enum class RotateMode
    {
        None = 0,
        SlerpMovingDirection = 1,
        SlerpMoveDestination = 2,
    };

    // How one step goes; the introduction's portal glide steps the same way.
    struct GlideStep
    {
        MoveMode Mode = MoveMode::Lerp;
        float LerpFactor = 0.1f;
        float Speed = 1.0f; // units per second
        float DeltaDone = 0.01f;
        RotateMode Rotate = RotateMode::None;
        float SlerpFactor = 1.0f;
        std::int32_t Duration = 0; // frames; below 1 ends on arrival
    };
    // One step from current towards destination, delta frames after the last: writes Position (and Rotation when
    // turning) and answers Running, or Done on arrival (or at the end of the duration); Done without a write for a
    // mode it does not know.
    [[nodiscard]] static ActionState Glide(const GlideStep& step, IAttributeList& dest, Engine::Vector3 current,
                                           Engine::Vector3 destination, float delta, float frame, float startFrame);

    [[nodiscard]] std::unique_ptr<AbstractActionInstance> InstantiateAction() const override;
    [[nodiscard]] std::string ActionName() const override { return kKindName; }

    Target _target;
    MoveMode _moveMode = MoveMode::Lerp;
    FloatValue _lerpFactor{0.1f};
    FloatValue _speed{1.0f}; // units per second
    float _deltaDone = 0.01f;
    RotateMode _rotateMode = RotateMode::None;
    FloatValue _slerpFactor{1.0f};
    std::int32_t _duration = 0; // frames; below 1 ends on arrival

    class Instance;
};

class MoveToAction::Instance final : public AbstractActionInstance
{
public:
    explicit Instance(const MoveToAction& action) : AbstractActionInstance(action), m_action(action) {}

    // The base's, then the target.
    void Fixup(IPlaybackContext& context) override;

protected:
    ActionState DoTick(IAttributeList& dest, float frame) override;

private:
    const MoveToAction& m_action;
    Target::Instance _target;
    std::optional<float> _prevFrame; // none before the first step
};

} // namespace Ruvadi::Cinematics
