#pragma once
// The portal tap of the introduction cinematic: once initialised it listens to the whole screen's fingers; the
// first finger down after initialisation sends EvtOpenPortalCompleted (once), plays the particle systems under its
// "FingerDownVFX" child and marks it complete; a finger up stops them. Its visibility is left to its template (the
// call changes nothing). The listeners go with the component. Main thread only.
//
//     auto& tap = object.AddComponent<OpenPortalUI_Tap>();
//     tap.Initialize(360.0f);

#include "engine/Component.h"
#include "engine/Vector2.h"

#include <cstdint>
#include <vector>

namespace Ruvadi::Engine
{
class ParticleSystem;
}

namespace Ruvadi::Cinematics::UI
{

class OpenPortalUI_Tap final : public Engine::Component
{
public:
    static constexpr const char* kFingerDownVfx = "FingerDownVFX";

    void Initialize(float angleNeededToFinish);
    void SetVisibility(bool /*visible*/) {}

    [[nodiscard]] bool IsComplete() const { return m_isComplete; }
    [[nodiscard]] float AngleNeededToFinish() const { return m_angleNeededToFinish; }
    // The screen point the portal's turn is measured around: (width x 0.5, height x 0.65).
    [[nodiscard]] Engine::Vector2 ScreenPoint() const { return m_screenPoint; }

protected:
    void OnDestroy() override;

private:
    void RemoveListeners();

    float m_angleNeededToFinish = 360.0f;
    bool m_isComplete = true;
    Engine::Vector2 m_screenPoint;
    std::vector<Engine::ParticleSystem*> m_fingerDownVfx;
    std::uint64_t m_downListener = 0;
    std::uint64_t m_upListener = 0;
};

} // namespace Ruvadi::Cinematics::UI
