#pragma once
// The store's busy bar: each time its object is enabled (the store's busy indicator shows), Bar's fill runs from
// 0 to 1 at PercentPerSecond percent a second (4 s at the default 25), with the tween library's default ease. Turned
// off before it ends, the tween stops with it; a bar without an image, or a rate that is not above zero, fills
// nothing. Main thread only.
//
//     auto& bar = indicator.AddComponent<StoreLoadingBar>();
//     bar.Bar = Engine::MakeWeakRef(fill);                     // a Filled image under the indicator

#include "engine/Component.h"
#include "engine/WeakRef.h"
#include "engine/tween/TweenHandle.h"

namespace Ruvadi::Engine
{
class Image;
} // namespace Ruvadi::Engine

namespace Ruvadi::Economy::Store
{

class StoreLoadingBar final : public Engine::Component
{
public:
    static constexpr float kDefaultPercentPerSecond = 25.0f;

    Engine::WeakRef<Engine::Image> Bar;
    float PercentPerSecond = kDefaultPercentPerSecond;

    [[nodiscard]] const Engine::TweenHandle& Fill() const { return m_fill; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::TweenHandle m_fill;
};

} // namespace Ruvadi::Economy::Store
