#pragma once
// Turns its actor by an authored Euler rotation in its own frame on every step in which cutscene time passed, for
// _duration frames (the step's length does not scale the turn); the locked axes keep the angles they had. Main
// thread only.
//
//     auto& spin = actionObject.AddComponent<RotateByAction>();
//     spin._speedY = FloatValue{2.0f};   // degrees a step

#include "cinematics/AbstractAction.h"
#include "cinematics/AbstractActionInstance.h"
#include "cinematics/AxisLock.h"
#include "cinematics/ClampedFrameDelta.h"
#include "cinematics/FloatValue.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Ruvadi::Cinematics
{

class RotateByAction final : public AbstractAction
{
public:
    static constexpr const char* kKindName = "RotateByAction";

    [[nodiscard]] std::unique_ptr<AbstractActionInstance> InstantiateAction() const override;
    [[nodiscard]] std::string ActionName() const override { return kKindName; }

    FloatValue _speedX; // degrees per step
    FloatValue _speedY;
    FloatValue _speedZ;
    std::int32_t _duration = 30; // frames
    AxisLock _axesRotationLock = AxisLock::None;

    class Instance;
};

class RotateByAction::Instance final : public AbstractActionInstance
{
public:
    explicit Instance(const RotateByAction& action) : AbstractActionInstance(action), m_action(action) {}

protected:
    ActionState DoTick(IAttributeList& dest, float frame) override;

private:
    const RotateByAction& m_action;
    ClampedFrameDelta _prevFrame;
};

} // namespace Ruvadi::Cinematics
