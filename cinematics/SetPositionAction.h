#pragma once
// Places its actor at a position and, when asked, turns it to a rotation, in one step. Main thread only.
//
//     auto& place = actionObject.AddComponent<SetPositionAction>();
//     place._pos = {2, 0, 5};

#include "cinematics/AbstractAction.h"
#include "cinematics/AbstractActionInstance.h"
#include "core/xfer/QuatEuler.h"
#include "engine/Vector3.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Ruvadi::Cinematics
{

class SetPositionAction final : public AbstractAction
{
public:
    static constexpr const char* kKindName = "SetPositionAction";

    [[nodiscard]] std::unique_ptr<AbstractActionInstance> InstantiateAction() const override;
    [[nodiscard]] std::string ActionName() const override { return kKindName; }

    Engine::Vector3 _pos;
    bool _useRotation = false;
    Core::Xfer::QuatEuler _rot;

    class Instance;
};

class SetPositionAction::Instance final : public AbstractActionInstance
{
public:
    explicit Instance(const SetPositionAction& action) : AbstractActionInstance(action), m_action(action) {}

protected:
    ActionState DoTick(IAttributeList& dest, float frame) override;

private:
    const SetPositionAction& m_action;
};

} // namespace Ruvadi::Cinematics
