#pragma once
// The rift rescue's events: what the encounter system, the map, the rift rescue screens, the manager, the runner and
// the game send each other on their StaticCh during one run. The start events of a run (EvtRiftRescueSpawnSelected,
// EvtRiftRescueCampaignSelected) and its start values live beside the other encounter activities in
// EncounterActivityEvents.h. Plain records filled at construction (fields marked settable may be changed by a
// listener); main thread only.
//
//     Core::StaticCh<EvtRiftRescueShotMissed>::Send({.Stability = 0.667f});

#include "activities/api/EncounterActivityEvents.h"

#include <cstdint>
#include <map>
#include <string>

namespace Ruvadi::Activities
{

// The manager's start of a run, or a rift rescue map-transition preload: the runner's Initialize state moves to
// Loading with these consumables (vault item id to amount, a copy of the sender's), and goes on as soon as its assets
// have loaded when RunWhenLoadingIsDone is set (a campaign start) instead of waiting for the player's start.
struct EvtRiftRescueExecuteLoading
{
    RiftRescueInitValues InitValues;
    std::map<std::string, std::int32_t> Consumables;
    bool RunWhenLoadingIsDone = false;
};

// The rift rescue map modal: the player confirmed and the run has announced its start. The runner's Loading state
// goes on; the map screen hides its default view.
struct EvtRiftRescueStart
{
};

// The rift rescue map modal: the player tapped the rift rescue of this spawn from too far and the map's interaction
// ended, so the run that tap started will never get its start. The runner's Loading state of that spawn's run, not
// yet told to go on, cancels the run on its next update (EvtRiftRescueCancelled follows); any other run ignores it.
struct EvtRiftRescueStartDeclined
{
    std::string SpawnId;
};

// The scene has built the game: the rift rescue screen and the stability listeners bind to it.
struct EvtRiftRescueGameplayLoaded
{
};

// The gameplay logic: whether a shot can be fired now.
struct EvtRiftRescueShotAvailabilityUpdated
{
    bool Available = false; // settable
};

// The gameplay logic: the shot configuration id of the selected shot, empty when no shot is selected.
struct EvtRiftRescueEmitterUpdated
{
    std::string EmitterRef; // settable
};

// The gameplay logic, after a volley that hit the target: its health after the volley and its maximum.
struct EvtRiftRescueShotHitTarget
{
    std::int32_t Health = 0;
    std::int32_t MaxHealth = 0;
};

// The gameplay logic, after a volley that missed: the rift's stability after the miss, 0 to 1.
struct EvtRiftRescueShotMissed
{
    float Stability = 0;
};

// The scene, when the game ends: the stars of the run, 0 to 3.
struct EvtRiftRescueGameplayComplete
{
    std::int32_t ResultScore = 0;
};

// The rift rescue screen has shown the result (or the player quit from the pause panel): the runner resolves the run.
struct EvtRiftRescueRequestResolve
{
};

// The gameplay logic, when a shot request failed: the run ends without rewards.
struct EvtRiftRescueExitWithoutRewards
{
};

// The runner, on entering Cancelled (and on every end of a run without EvtEncounterResolved): the map modal clears
// the active encounter and stops the entity interaction; the map screen shows its default view again.
struct EvtRiftRescueCancelled
{
};

} // namespace Ruvadi::Activities
