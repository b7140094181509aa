#pragma once
// The one place an encounter starts: the map screen and the spawn screens hand it an encounter template's id with
// its source, and it starts the encounter by kind and runs the completion action with the result. Installed under
// Core::Singleton<IEncounterManager> by the combat presentation's boot; main thread only.
//
//     encounters->HandleEncounter(spawn.RefEncEncounterId, wrapper,
//                                 [](const EvtEncounterResolved& result) { ... }, false, {});
//     encounters->ClearActiveEncounter();   // once the result is handled
//     encounters->StartEncounter(id, wrapper, onComplete, [](const std::string& why) { ... }, false, {});

#include "combat/presentation/api/EvtEncounterResolved.h"
#include "state/api/EncounterSourceWrapper.h"

#include <functional>
#include <string>
#include <utility>

namespace Ruvadi::Combat::Presentation
{

class IEncounterManager
{
public:
    using EncounterComplete = std::function<void(const EvtEncounterResolved&)>;
    // Why a start was refused, in the manager's words.
    using EncounterRefused = std::function<void(const std::string& reason)>;

    virtual ~IEncounterManager() = default;

    // Starts the encounter of that template id from the source. Refused with a warning while the same encounter
    // runs, with an error for an empty or unknown id; while a player experience queue runs, encounters not started by
    // the queue (isPlayerExperienceQueue false) of the combat, rift rescue, instant combat, heroic choice and quest
    // giver kinds are ignored with a warning. onComplete (may be empty) runs with the result, also for a fight whose
    // start failed (marked StartFailed: neither won nor lost); onFinished (may be empty; a map interaction's finish
    // callback runs once over all its copies) tells the queue that the step has ended.
    virtual void HandleEncounter(const std::string& encounterId, const State::EncounterSourceWrapper& source,
                                 EncounterComplete onComplete, bool isPlayerExperienceQueue,
                                 std::function<void()> onFinished) = 0;
    // HandleEncounter with a refusal path for a starter that must know whether its encounter ran: a start refused
    // at once (the same encounter running, an empty or unknown id, a queue holding it back) or later (the server
    // refuses the fight's start or cannot be reached, the fight's record does not pass its check) calls onRefused
    // once with the reason, in place of onComplete (the others still hear the end of a later refusal). A manager
    // that refuses nothing starts through HandleEncounter.
    virtual void StartEncounter(const std::string& encounterId, const State::EncounterSourceWrapper& source,
                                EncounterComplete onComplete, EncounterRefused /*onRefused*/,
                                bool isPlayerExperienceQueue, std::function<void()> onFinished)
    {
        HandleEncounter(encounterId, source, std::move(onComplete), isPlayerExperienceQueue, std::move(onFinished));
    }
    // Forgets the active encounter, its id and its source.
    virtual void ClearActiveEncounter() = 0;
    // The active encounter's template; null when none is active (or the manager records none).
    [[nodiscard]] virtual const Protos::Gmt::EncounterProto* ActiveEncounter() const { return nullptr; }
    // Where the active encounter came from (the source of its wrapper, an empty one for a wrapper made without a
    // source); null without an active encounter.
    [[nodiscard]] virtual const Protos::Common::EncounterSource* EncounterSource() const { return nullptr; }
};

} // namespace Ruvadi::Combat::Presentation
