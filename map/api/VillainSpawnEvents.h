#pragma once
// The villain spawn overview's events, on their StaticCh: the map screen selects an encounter spawn whose encounter
// shows the overview first (EvtVillainSpawnSelected, with what starting the encounter needs), and the overview tells
// the map screen that it has opened or closed. Main thread only.

#include "combat/presentation/api/EvtEncounterResolved.h"
#include "map/api/EntityInteraction.h"
#include "state/api/EncounterSourceWrapper.h"

#include <functional>
#include <string>
#include <utility>

namespace Ruvadi::Map
{

class EvtVillainSpawnSelected
{
public:
    using EncounterCompleteCallback = std::function<void(const Combat::Presentation::EvtEncounterResolved&)>;

    EvtVillainSpawnSelected() = default;
    EvtVillainSpawnSelected(std::string villainSpawnEncounterid, State::EncounterSourceWrapper sourceWrapper,
                            EncounterCompleteCallback onEncounterComplete, bool isPlayerExperienceQueue,
                            FinishCallback onFinished)
        : m_villainSpawnEncounterId(std::move(villainSpawnEncounterid)), m_sourceWrapper(std::move(sourceWrapper)),
          m_onEncounterComplete(std::move(onEncounterComplete)), m_isPlayerExperienceQueue(isPlayerExperienceQueue),
          m_onFinished(std::move(onFinished))
    {
    }

    // The encounter template's id.
    [[nodiscard]] const std::string& VillainSpawnEncounterid() const { return m_villainSpawnEncounterId; }
    [[nodiscard]] const State::EncounterSourceWrapper& VillainSpawnEncounterSourceWrapper() const
    {
        return m_sourceWrapper;
    }
    // Empty when the sender wants no result.
    [[nodiscard]] const EncounterCompleteCallback& OnEncounterCompleteCallback() const { return m_onEncounterComplete; }
    [[nodiscard]] bool IsPlayerExperienceQueue() const { return m_isPlayerExperienceQueue; }
    // Runs at most once over every copy of the event.
    [[nodiscard]] const FinishCallback& OnFinished() const { return m_onFinished; }

private:
    std::string m_villainSpawnEncounterId;
    State::EncounterSourceWrapper m_sourceWrapper;
    EncounterCompleteCallback m_onEncounterComplete;
    bool m_isPlayerExperienceQueue = false;
    FinishCallback m_onFinished;
};

struct EvtVillainSpawnOpened
{
};

struct EvtVillainSpawnClosed
{
};

} // namespace Ruvadi::Map
