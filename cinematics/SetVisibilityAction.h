/*
 * The authored action holds the flag and makes instances; an instance does the work when it is
 * ticked. It refers back to the action instead of copying the flag, so the action must outlive it.
 */
#pragma once
// Shows or hides its actor in one step. Main thread only.
//
//     actionObject.AddComponent<SetVisibilityAction>()._visible = false;

#include "cinematics/AbstractAction.h"
#include "cinematics/AbstractActionInstance.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Ruvadi::Cinematics
{

class SetVisibilityAction final : public AbstractAction
{
public:
    static constexpr const char* kKindName = "SetVisibilityAction";

    [[nodiscard]] std::unique_ptr<AbstractActionInstance> InstantiateAction() const override;
    [[nodiscard]] std::string ActionName() const override { return kKindName; }

    // Read at the tick, so a change made after the instance was created still counts.
    bool _visible = true;

    class Instance;
};

class SetVisibilityAction::Instance final : public AbstractActionInstance
{
public:
    explicit Instance(const SetVisibilityAction& action) : AbstractActionInstance(action), m_action(action) {}

protected:
    ActionState DoTick(IAttributeList& dest, float frame) override;

private:
    const SetVisibilityAction& m_action;
};

} // namespace Ruvadi::Cinematics
