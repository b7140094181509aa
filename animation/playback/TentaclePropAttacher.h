#pragma once
// A model-template component of tentacle props: binds each tentacle joint under the model's "Root" to the prop
// its name points at among the holder's children ("Tentacle_L_03" follows "Tentacle_L_Prop"), through an active,
// locked parent constraint. Main thread only.

#include "engine/Component.h"

#include <memory>
#include <string>
#include <string_view>

namespace Ruvadi::Animation::Playback
{

class TentaclePropAttacher final : public Engine::Component
{
public:
    // The first two parts of a joint's name split at "_", joined again (fewer when the name has fewer).
    [[nodiscard]] static std::string PropKey(std::string_view jointName);

protected:
    void Start() override;
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override
    {
        return std::make_shared<TentaclePropAttacher>();
    }
};

} // namespace Ruvadi::Animation::Playback
