#pragma once
// The basic animated actor's demo on the app's road (--actor-demo). Once the first frame has run (no login needed)
// it registers the model "ent_Hero1" in the engine's content table (an animator, an event loader, a rig type and a
// priority-set list whose BAA_AnimCriteria entries play the idle clips "Idle1" and "Idle2" of 2 s and the fidget
// "Fidget1" of 1.5 s), seeds the runtime's RandomSource, and makes an actor "Hero1" with idle weightings Idle1 1
// and Idle2 1, fidget weighting Fidget1 1 and a chance of fidget after idle of 0.5. Once it is ready it enters the
// idle cycle and prints one line per state entered ("actor-demo: Hero1 Idle Idle1", "actor-demo: Hero1 Fidget
// Fidget1") for 10 s of game time, then disposes the actor. A component on a persistent object, a step of the run's
// RoadSteps until it has finished. Main thread only.
//
//     ActorDemoRoad::Attach(runtime, options);   // after the boot methods ran

#include "app/common/AppOptions.h"
#include "engine/ObjectRef.h"
#include "roads/base/Road.h"

#include <cstdint>
#include <string_view>

namespace Ruvadi::Engine
{
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::App
{

class ActorDemoRoad final : public Road
{
public:
    // Its step in the run's RoadSteps while its work is pending.
    static constexpr std::string_view kStep = "actor demo";
    static constexpr double kGameSeconds = 10.0;
    static constexpr std::uint64_t kSeed = 85;

    static void Attach(Engine::Runtime& runtime, const AppOptions& options);

    ActorDemoRoad() : Road(kStep) {}
    // The states entered so far.
    [[nodiscard]] int StatesEntered() const { return m_states; }

protected:
    void LateUpdate() override;

private:
    void Build();
    // Finishes the road and lets the actor go.
    void End(std::string_view reason = {});

    bool m_built = false;
    bool m_cycling = false;
    int m_waitedFrames = 0;
    int m_states = 0;
    double m_startedAt = 0.0;
    Engine::ObjectRef m_actor;
};

} // namespace Ruvadi::App
