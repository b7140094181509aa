#pragma once
// The two actions of the map-to-encounter transition cinematic. PreloadEncounter, on its first running frame, tells
// the encounter's manager to start loading (EvtEncounterMapTransitionPreloadEvent with the play's transition
// data). RunEncounter holds the cinematic until the encounter reports it has loaded (EvtEncounterEventLoaded, taken
// from the moment the play made it, also before its first frame), then ends the transition
// (EvtEncounterFinishMapTransition). An encounter that never reports loaded does not keep the player in the
// cinematic: after the time-out the action ends as failed, still sends the finish event (the map cameras come back)
// and EntityStopInteraction, and logs an Error naming the encounter. Both read the transition data of the play's
// MapCutsceneInstanceContext; in a play without one they pass none on. Main thread only.
//
//     auto& preload = cutscene.AddComponent<PreloadEncounter>();
//     auto& run = cutscene.AddComponent<RunEncounter>();
//     run.SetLoadTimeoutSeconds(30.0);

#include "cinematics/AbstractAction.h"
#include "core/LogGroup.h"

#include <memory>
#include <string>

namespace Ruvadi::Map::Screens::Cutscenes
{

class PreloadEncounter final : public Cinematics::AbstractAction
{
public:
    // "MapTransitionPreload", from Error.
    [[nodiscard]] static const Core::LogGroup& Log();

    [[nodiscard]] std::unique_ptr<Cinematics::AbstractActionInstance> InstantiateAction() const override;
    [[nodiscard]] std::string ActionName() const override { return "PreloadEncounter"; }
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;
};

// A developer hook: the app's road hears when a run starts waiting for its encounter. Main thread only.
class IRunEncounterRoadObserver
{
public:
    virtual ~IRunEncounterRoadObserver() = default;
    virtual void OnRunEncounterWaiting() = 0;
};

class RunEncounter final : public Cinematics::AbstractAction
{
public:
    static constexpr double kDefaultLoadTimeoutSeconds = 30.0;

    // The app's road: null for none (the default). Not owned; class-wide like the runs it hears of.
    static void SetRoadObserver(IRunEncounterRoadObserver* observer) { s_roadObserver = observer; }
    [[nodiscard]] static IRunEncounterRoadObserver* RoadObserver() { return s_roadObserver; }

    // "MapTransitionRun", from Error.
    [[nodiscard]] static const Core::LogGroup& Log();

    // Seconds of real time from the action's first running frame until it gives the encounter up.
    void SetLoadTimeoutSeconds(double seconds) { m_loadTimeoutSeconds = seconds; }
    [[nodiscard]] double LoadTimeoutSeconds() const { return m_loadTimeoutSeconds; }

    [[nodiscard]] std::unique_ptr<Cinematics::AbstractActionInstance> InstantiateAction() const override;
    [[nodiscard]] std::string ActionName() const override { return "RunEncounter"; }
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;

private:
    double m_loadTimeoutSeconds = kDefaultLoadTimeoutSeconds;
    static inline IRunEncounterRoadObserver* s_roadObserver = nullptr;
};

} // namespace Ruvadi::Map::Screens::Cutscenes
