#pragma once
// Scales its actor to a uniform scale: at once, or from the scale it found linearly over _duration frames. Main
// thread only.
//
//     auto& grow = actionObject.AddComponent<SetScaleAction>();
//     grow._scale = 2.0f;
//     grow._duration = 10;

#include "cinematics/AbstractAction.h"
#include "cinematics/AbstractActionInstance.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Ruvadi::Cinematics
{

class SetScaleAction final : public AbstractAction
{
public:
    static constexpr const char* kKindName = "SetScaleAction";

    [[nodiscard]] std::unique_ptr<AbstractActionInstance> InstantiateAction() const override;
    [[nodiscard]] std::string ActionName() const override { return kKindName; }

    float _scale = 1.0f;
    std::int32_t _duration = 0; // frames; 0 (or less) at once

    class Instance;
};

class SetScaleAction::Instance final : public AbstractActionInstance
{
public:
    explicit Instance(const SetScaleAction& action) : AbstractActionInstance(action), m_action(action) {}

protected:
    ActionState DoTick(IAttributeList& dest, float frame) override;

private:
    const SetScaleAction& m_action;
    float _startScale = -1.0f; // read on the first step of a ramp
};

} // namespace Ruvadi::Cinematics
