#pragma once
// Turns its actor in one step to an authored rotation added (angle by angle) to a target actor's rotation; the
// locked axes keep the actor's own angles. Main thread only.
//
//     auto& turn = actionObject.AddComponent<SetRotationAction>();
//     turn._rot.Set(Engine::Quaternion::Euler({0, 90, 0}));
//     turn._axesRotationLock = AxisLock::X_Axis | AxisLock::Z_Axis;   // yaw only

#include "cinematics/AbstractAction.h"
#include "cinematics/AbstractActionInstance.h"
#include "cinematics/AxisLock.h"
#include "cinematics/Target.h"
#include "core/xfer/QuatEuler.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Ruvadi::Cinematics
{

class SetRotationAction final : public AbstractAction
{
public:
    static constexpr const char* kKindName = "SetRotationAction";

    [[nodiscard]] std::unique_ptr<AbstractActionInstance> InstantiateAction() const override;
    [[nodiscard]] std::string ActionName() const override { return kKindName; }

    Core::Xfer::QuatEuler _rot;
    Target _target;
    AxisLock _axesRotationLock = AxisLock::None;

    class Instance;
};

class SetRotationAction::Instance final : public AbstractActionInstance
{
public:
    explicit Instance(const SetRotationAction& action) : AbstractActionInstance(action), m_action(action) {}

    // The base's, then the target.
    void Fixup(IPlaybackContext& context) override;

protected:
    ActionState DoTick(IAttributeList& dest, float frame) override;

private:
    const SetRotationAction& m_action;
    Target::Instance _target;
};

} // namespace Ruvadi::Cinematics
