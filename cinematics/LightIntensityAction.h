#pragma once
// Fades a light actor's intensity from the value it has when the action starts to the authored one over _duration
// cutscene frames (0: at once). Main thread only.
//
//     auto& dim = actionObject.AddComponent<LightIntensityAction>();
//     dim._intensity = 0.5f;

#include "cinematics/AbstractAction.h"
#include "cinematics/AbstractActionInstance.h"
#include "cinematics/AttributeRamp.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Ruvadi::Cinematics
{

class LightIntensityAction final : public AbstractAction
{
public:
    static constexpr const char* kKindName = "LightIntensityAction";

    float _intensity = 1.0f;
    std::int32_t _duration = 30;

    [[nodiscard]] std::unique_ptr<AbstractActionInstance> InstantiateAction() const override;
    [[nodiscard]] std::string ActionName() const override { return kKindName; }

    class Instance;
};

class LightIntensityAction::Instance final : public AbstractActionInstance
{
public:
    explicit Instance(const LightIntensityAction& action) : AbstractActionInstance(action), m_action(action) {}

protected:
    ActionState DoTick(IAttributeList& dest, float frame) override;

private:
    const LightIntensityAction& m_action;
    AttributeRamp<float> m_ramp; // _prevFrame and _startIntensity
};

} // namespace Ruvadi::Cinematics
