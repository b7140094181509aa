#pragma once
// Starts (or stops) a particle actor's effects: writes ParticleState 1 (or 0) on its first running tick and
// finishes; the actor plays or stops its particle systems only when the state changes. Main thread only.
//
//     actionObject.AddComponent<SetParticleStateAction>()._shouldPlayParticleSystem = false;

#include "cinematics/AbstractAction.h"
#include "cinematics/AttributeRamp.h"

#include <memory>
#include <string>

namespace Ruvadi::Cinematics
{

class SetParticleStateAction final : public AbstractAction
{
public:
    static constexpr const char* kKindName = "SetParticleStateAction";

    bool _shouldPlayParticleSystem = true;

    [[nodiscard]] std::unique_ptr<AbstractActionInstance> InstantiateAction() const override
    {
        return std::make_unique<SetAttributeOnceInstance>(*this, Attribute::ParticleState,
                                                          _shouldPlayParticleSystem ? 1.0f : 0.0f);
    }
    [[nodiscard]] std::string ActionName() const override { return kKindName; }
};

} // namespace Ruvadi::Cinematics
