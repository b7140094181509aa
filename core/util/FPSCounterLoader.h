#pragma once
// Owns the frame-rate counter overlay object once something has instantiated it under ASSET_ID; when this
// component is destroyed, the counter object goes too. Main thread only.

#include "engine/Component.h"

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

    // The instantiated counter object (borrowed; owned by the runtime), or null.
    void SetCounter(Engine::GameObject* counter) { m_counter = counter; }
    [[nodiscard]] Engine::GameObject* Counter() const { return m_counter; }

protected:
    void OnDestroy() override;

private:
    Engine::GameObject* m_counter = nullptr;
};

} // namespace Ruvadi::Core::Util
