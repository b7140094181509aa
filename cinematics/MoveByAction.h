#pragma once
// Moves its actor at a velocity for _duration frames, in world space or along the actor's own axes; a step that
// passes the end moves only up to it. Main thread only.
//
//     auto& slide = actionObject.AddComponent<MoveByAction>();
//     slide._speedX = FloatValue{3.0f};   // units per second
//     slide._duration = 30;

#include "cinematics/AbstractAction.h"
#include "cinematics/AbstractActionInstance.h"
#include "cinematics/ClampedFrameDelta.h"
#include "cinematics/FloatValue.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Ruvadi::Cinematics
{

class MoveByAction final : public AbstractAction
{
public:
    static constexpr const char* kKindName = "MoveByAction";

    [[nodiscard]] std::unique_ptr<AbstractActionInstance> InstantiateAction() const override;
    [[nodiscard]] std::string ActionName() const override { return kKindName; }

    bool _worldSpace = true;
    FloatValue _speedX; // units per second
    FloatValue _speedY;
    FloatValue _speedZ;
    std::int32_t _duration = 30; // frames

    class Instance;
};

class MoveByAction::Instance final : public AbstractActionInstance
{
public:
    explicit Instance(const MoveByAction& action) : AbstractActionInstance(action), m_action(action) {}

protected:
    ActionState DoTick(IAttributeList& dest, float frame) override;

private:
    const MoveByAction& m_action;
    ClampedFrameDelta _prevFrame;
};

} // namespace Ruvadi::Cinematics
