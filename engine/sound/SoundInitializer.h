#pragma once
// The sound engine's initializer on an object (the built-in template SoundEngineInitializer carries one): when it
// starts it brings the engine up and asks for the init bank; the engine reports itself initialised once the init
// bank has loaded. When it is destroyed the engine goes down. Main thread only.

#include "engine/Component.h"

namespace Ruvadi::Engine
{

class SoundInitializer final : public Component
{
public:
    [[nodiscard]] bool HasStarted() const { return m_started; }
    [[nodiscard]] std::shared_ptr<Component> Clone() const override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool m_started = false;
};

} // namespace Ruvadi::Engine
