#pragma once
// Owns the frame-rate counter overlay object once something has instantiated it under ASSET_ID; when this
// component is destroyed, the counter object goes too. Main thread only.

#include "engine/Component.h"

#include <memory>

namespace Ruvadi::Engine
{
class GameObject;
}

namespace Ruvadi::Core::Util
{

class FPSCounterLoader final : public Engine::Component
{
public:
    static constexpr const char* ASSET_ID = "FPSCounter";

    // The instantiated counter object (owned by the runtime). It is tracked through a marker component, so a counter
    // destroyed elsewhere first is simply gone.
    void SetCounter(Engine::GameObject& counter);
    [[nodiscard]] Engine::GameObject* Counter() const;

protected:
    void OnDestroy() override;

private:
    class CounterMark final : public Engine::Component
    {
    };
    std::weak_ptr<CounterMark> m_counter;
};

} // namespace Ruvadi::Core::Util
