#pragma once
// Fades a light actor's colour (red, green, blue) from the one it has when the action starts to the authored one
// over _duration cutscene frames (0: at once). Main thread only.
//
//     auto& warm = actionObject.AddComponent<LightColorAction>();
//     warm._lightColor = Engine::Vector3{1.0f, 0.8f, 0.6f};

#include "cinematics/AbstractAction.h"
#include "cinematics/AbstractActionInstance.h"
#include "cinematics/AttributeRamp.h"
#include "engine/Vector3.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Ruvadi::Cinematics
{

class LightColorAction final : public AbstractAction
{
public:
    static constexpr const char* kKindName = "LightColorAction";

    Engine::Vector3 _lightColor{1.0f, 1.0f, 1.0f};
    std::int32_t _duration = 30;

    [[nodiscard]] std::unique_ptr<AbstractActionInstance> InstantiateAction() const override;
    [[nodiscard]] std::string ActionName() const override { return kKindName; }

    class Instance;
};

class LightColorAction::Instance final : public AbstractActionInstance
{
public:
    explicit Instance(const LightColorAction& action) : AbstractActionInstance(action), m_action(action) {}

protected:
    ActionState DoTick(IAttributeList& dest, float frame) override;

private:
    const LightColorAction& m_action;
    AttributeRamp<Engine::Vector3> m_ramp; // _prevFrame and _startColor
};

} // namespace Ruvadi::Cinematics
