#pragma once
// The introduction's portal glide: moves its actor towards a target (an actor's position plus an offset, or the bare
// offset) each tick, either by a share of the distance left (Lerp: the approach follows the frame rate) or at a
// speed in units per second of cutscene time (ConstantSpeed), optionally turning it to look along its motion or at
// the destination; it runs until it is within _deltaDone of the destination, or for _duration frames when one is
// set, and then parents the actor's object to the target's, keeping its world pose (to the top level of the scene
// for a target that names no actor). Main thread only.
//
//     auto& glide = actionObject.AddComponent<IntroCinematicPortalAction>();
//     glide._target._actor = &portal;
//     glide._moveMode = IntroCinematicPortalAction::MoveMode::ConstantSpeed;
//     glide._speed = FloatValue{3.0f};

#include "cinematics/AbstractAction.h"
#include "cinematics/AbstractActionInstance.h"
#include "cinematics/FloatValue.h"
#include "cinematics/MoveToAction.h"
#include "cinematics/Target.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Ruvadi::Cinematics
{

class IPlaybackContext;

class IntroCinematicPortalAction final : public AbstractAction
{
public:
    static constexpr const char* kKindName = "IntroCinematicPortalAction";

    // Its steps are MoveToAction's.
    using MoveMode = MoveToAction::MoveMode;
    using RotateMode = MoveToAction::RotateMode;

    Target _target;
    MoveMode _moveMode = MoveMode::Lerp;
    FloatValue _lerpFactor{0.1f};
    FloatValue _speed{1.0f};
    float _deltaDone = 0.01f;
    RotateMode _rotateMode = RotateMode::None;
    FloatValue _slerpFactor{1.0f};
    std::int32_t _duration = 0;

    [[nodiscard]] std::unique_ptr<AbstractActionInstance> InstantiateAction() const override;
    [[nodiscard]] std::string ActionName() const override { return kKindName; }

    class Instance;
};

class IntroCinematicPortalAction::Instance final : public AbstractActionInstance
{
public:
    explicit Instance(const IntroCinematicPortalAction& action) : AbstractActionInstance(action), m_action(action) {}

    // The base's, then the target's running form.
    void Fixup(IPlaybackContext& context) override;

protected:
    ActionState DoTick(IAttributeList& dest, float frame) override;

private:
    // The actor's object under the target's, keeping its world pose.
    void ParentToTarget() const;

    const IntroCinematicPortalAction& m_action;
    IPlaybackContext* m_ctx = nullptr;
    Target::Instance _target;
    float _prevFrame = -1.0f;
};

} // namespace Ruvadi::Cinematics
