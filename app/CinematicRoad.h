#pragma once
// The app's cinematic observer and the scripted play of one cinematic (--cinematic ID). The observer prints the
// road of every cinematic played through the playing road: `cinematic {id}: start {Type}` and `cinematic {id}: end
// {Type} after {n} frames, time scale {s}` (n the playback's cutscene frames, s the engine's time scale after the
// end), `cutscene {id}: segment {k} after {f} frames` when a segment starts and, with --cutscene-log, `cutscene
// {id}: {actor}.{action} {state} at frame {f}` on every state change of an action. With --cinematic, once landed it
// plays ID through CinematicHelper::PlayCinematic and keeps the run going until the road has finished; it fails
// when it has not kGiveUpAfterFrames after the landing. A component on a persistent object; main thread only.
//
//     CinematicRoad::Attach(runtime, options);

#include "app/AppOptions.h"
#include "core/ChList.h"
#include "engine/Component.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::App
{

class CinematicRoad final : public Engine::Component
{
public:
    static constexpr std::string_view kStep = "cinematic";
    // Two minutes at 30 frames a second.
    static constexpr std::int64_t kGiveUpAfterFrames = 3600;

    static void Attach(Engine::Runtime& runtime, const AppOptions& options);

    void LateUpdate() override;

protected:
    void OnDestroy() override { m_subscriptions.Dispose(); }

private:
    enum class Wait
    {
        ForLanding,
        ForEnd,
        Done,
    };

    Wait m_wait = Wait::Done;
    std::string m_cinematic;
    std::int64_t m_landedAt = 0;
    float m_lastFrames = 0.0f;
    Core::ChList m_subscriptions;
};

} // namespace Ruvadi::App
