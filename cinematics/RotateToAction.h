#pragma once
// Turns its actor to face a target: by a fixed fraction of the remaining turn each step, or at a constant angular
// speed; the locked axes keep the actor's angles. Ends when it faces the target within _deltaDone degrees, or after
// _duration frames when one is set. Main thread only.
//
//     auto& face = actionObject.AddComponent<RotateToAction>();
//     face._target._actor = &door;
//     face._rotateMode = RotateToAction::RotateMode::ConstantSpeed;

#include "cinematics/AbstractAction.h"
#include "cinematics/AbstractActionInstance.h"
#include "cinematics/AxisLock.h"
#include "cinematics/FloatValue.h"
#include "cinematics/Target.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Ruvadi::Cinematics
{

class RotateToAction final : public AbstractAction
{
public:
    static constexpr const char* kKindName = "RotateToAction";

    enum class RotateMode
    {
        Slerp = 0,
        ConstantSpeed = 1,
    };

    [[nodiscard]] std::unique_ptr<AbstractActionInstance> InstantiateAction() const override;
    [[nodiscard]] std::string ActionName() const override { return kKindName; }

    Target _target;
    RotateMode _rotateMode = RotateMode::Slerp;
    FloatValue _slerpFactor{1.0f};
    FloatValue _speed{360.0f};  // degrees per second
    float _deltaDone = 0.1f;    // degrees
    std::int32_t _duration = 0; // frames; 0 ends when facing the target
    AxisLock _axesRotationLock = AxisLock::None;

    class Instance;
};

class RotateToAction::Instance final : public AbstractActionInstance
{
public:
    explicit Instance(const RotateToAction& action) : AbstractActionInstance(action), m_action(action) {}

    // The base's, then the target.
    void Fixup(IPlaybackContext& context) override;

protected:
    ActionState DoTick(IAttributeList& dest, float frame) override;

private:
    const RotateToAction& m_action;
    Target::Instance _target;
    std::optional<float> _prevFrame; // none before the first step
};

} // namespace Ruvadi::Cinematics
