#pragma once
// The cutscene context of one incident playback: the incident's mini-games in play order (each mini-game action
// takes the next one when it is instantiated), the incident's cumulative mini-game points and their stars, and the
// models that play the cutscene's role actors. The incident runner makes it for every playback, fills the roles
// while it loads the models, sets it as the cutscene's InstanceContext, and asks it for the final stars when the
// cutscene completes. Main thread only.
//
//     auto ctx = std::make_shared<IncidentCutsceneInstanceContext>(incident.StarValue, miniGames);
//     ctx->AddReplacement(ActorRole::FeaturedCharacter, heroAssembler);
//     cutscene.InstanceContext = ctx;
//     ...                                   // the cutscene plays its mini-games
//     ctx->SendFinalMiniGameStarsResults(); // EvtMiniGameStarsUpdate{stars, true}
//
// Points: a mini-game reports its own running total after every scored ring (EvtMiniGamePointsUpdate); the context
// counts each game's points once, adding the increase over that game's previous total. A game's totals count from
// 0 after BeginMiniGame, which its driver calls when the game starts.

#include "activities/incident/cutscene/ActorRole.h"
#include "cinematics/api/CutsceneInstanceContext.h"
#include "core/ChList.h"
#include "core/Result.h"
#include "protocol/world/Incident.msg.h"
#include "protocol/world/MinigameGameplay.msg.h"

#include <map>
#include <memory>
#include <vector>

namespace Ruvadi::Avatar::Mesh
{
class IMeshAssembler;
}

namespace Ruvadi::Activities::Incident
{

class IncidentCutsceneInstanceContext final : public Cinematics::CutsceneInstanceContext
{
public:
    using StarValue = Protos::Gmt::IncidentDataProto::Types::StarValue;

    // The stars of an incident without star ranges, or whose points fall in none.
    static constexpr int _defaultStars = 3;

    // "incident_manager.context", from Error.
    [[nodiscard]] static const Core::LogGroup& Log();

    // Subscribes the points listener; the replacement table starts empty.
    IncidentCutsceneInstanceContext(std::vector<StarValue> starRanges,
                                    std::vector<Protos::Gmt::GenericGameplayProto> gameplayData);
    ~IncidentCutsceneInstanceContext() override;

    [[nodiscard]] const std::vector<Protos::Gmt::GenericGameplayProto>& MiniGameData() const { return m_miniGameData; }
    // Set once a mini-game action asked for more mini-games than the list holds.
    [[nodiscard]] bool GameplayDone() const { return m_gameplayDone; }
    void GameplayDone(bool done) { m_gameplayDone = done; }

    // The next mini-game to play, or null (and GameplayDone set) once every one has been handed out. The entry
    // lives as long as the context.
    [[nodiscard]] const Protos::Gmt::GenericGameplayProto* GetNextGameplay();

    // The model that plays the role. A role is entered once: a second entry is refused (the first stays), as is a
    // null assembler or the role NONE.
    Core::Result<void> AddReplacement(ActorRole role, std::shared_ptr<Avatar::Mesh::IMeshAssembler> meshAssembler);
    // Null when the incident gives none for the role.
    [[nodiscard]] std::shared_ptr<Avatar::Mesh::IMeshAssembler> GetRoleReplacement(ActorRole role) const;

    // The stars of a points total: the last star range in template order with MinPoints <= p < MaxPoints, else
    // _defaultStars (also without ranges).
    [[nodiscard]] int CalculateMiniGameStars(int totalPoints) const;
    [[nodiscard]] int GetCurrentStarCalculation() const { return CalculateMiniGameStars(_cumulativeMiniGamePoints); }
    [[nodiscard]] int CumulativeMiniGamePoints() const { return _cumulativeMiniGamePoints; }

    // The mini-game that starts now reports running totals from 0.
    void BeginMiniGame() { m_currentGameTotal = 0; }
    // One running total of the game in play: adds its increase over the game's previous total to the cumulative
    // points and sends EvtCumulativePointsUpdate with them. A total below the previous one adds nothing.
    void AddPointTotal(int totalPoints);
    // Sends EvtMiniGameStarsUpdate with the stars of the cumulative points, as the final result.
    void SendFinalMiniGameStarsResults() const;

    // Clears the replacement table and ends the subscription; a second call does nothing more.
    void Dispose() override;

private:
    std::vector<Protos::Gmt::GenericGameplayProto> m_miniGameData;
    bool m_gameplayDone = false;
    std::size_t _miniGameActions = 0;
    int _cumulativeMiniGamePoints = 0;
    int m_currentGameTotal = 0; // the last running total of the game in play
    std::vector<StarValue> _starRanges;
    std::map<ActorRole, std::shared_ptr<Avatar::Mesh::IMeshAssembler>> _replacementTable;
    Core::ChList _chList;
};

} // namespace Ruvadi::Activities::Incident
