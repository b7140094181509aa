#pragma once
// The root of one actor's visuals in the combat scene, made from the actor view template of the combat settings;
// the actor's characters are built below it. The combat interface sets its three callbacks to follow the actor's
// bars. Component; main thread only.

#include "engine/Component.h"

#include <functional>
#include <memory>
#include <vector>

namespace Ruvadi::Combat::Presentation
{

class ActorVisuals final : public Engine::Component
{
public:
    // (total health, total maximum)
    std::function<void(int, int)> OnTotalHealthUpdated;
    // (value, maximum, change: old − new, the bar's segment thresholds)
    std::function<void(int, int, int, const std::vector<int>&)> OnHealthUpdated;
    std::function<void(int, int, int, const std::vector<int>&)> OnShieldUpdated;

    [[nodiscard]] std::shared_ptr<Component> Clone() const override { return std::make_shared<ActorVisuals>(); }
};

} // namespace Ruvadi::Combat::Presentation
