#pragma once
// Shows one of its object's children, picked anew each time the object is enabled: the picked child becomes the
// only active one (a screen template's way of varying a picture or a hint). An object without children is left
// alone. The pick draws from the runtime's random source unless a test hands it another. Main thread only.
//
//     auto& pick = hints.AddComponent<EnableRandomChildOnEnable>();   // picks now, and on every later enable

#include "engine/Component.h"

#include <memory>

namespace Ruvadi::Engine
{
class RandomSource;
} // namespace Ruvadi::Engine

namespace Ruvadi::UI::Controls
{

class EnableRandomChildOnEnable final : public Engine::Component
{
public:
    // The source of the picks; null (the default) is the runtime's own. The source must outlive the component.
    void SetRandom(Engine::RandomSource* random) { m_random = random; }

    [[nodiscard]] std::shared_ptr<Component> Clone() const override
    {
        return std::make_shared<EnableRandomChildOnEnable>();
    }

protected:
    void OnEnable() override;

private:
    Engine::RandomSource* m_random = nullptr;
};

} // namespace Ruvadi::UI::Controls
