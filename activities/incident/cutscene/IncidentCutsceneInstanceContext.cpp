/*
 * Keeps the score, the mini-game queue and the role models of one incident playback. Running
 * totals arrive over a static channel that the constructor subscribes to; AddPointTotal turns them
 * into one cumulative sum, publishes it, and the star lookup reads that sum against the ranges.
 * Dispose ends the listening but leaves the sum in place, so totals sent later no longer count.
 */
#include "activities/incident/cutscene/IncidentCutsceneInstanceContext.h"

#include "activities/events/MiniGameEvents.h"
#include "avatar/mesh/IMeshAssembler.h"
#include "core/LogGroup.h"
#include "core/StaticCh.h"
#include "ui/framework/api/EvtMiniGameStarsUpdate.h"

#include <limits>
#include <string>
#include <utility>

namespace Ruvadi::Activities::Incident
{

const Core::LogGroup& IncidentCutsceneInstanceContext::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("incident_manager.context", Core::LogLevel::Error);
    return s_log;
}

IncidentCutsceneInstanceContext::IncidentCutsceneInstanceContext(
    std::vector<StarValue> starRanges, std::vector<Protos::Gmt::GenericGameplayProto> gameplayData)
    : m_miniGameData(std::move(gameplayData)), _starRanges(std::move(starRanges))
{
    // The handler holds a bare this, so the subscription in _chList must not outlive the object.
    // The channel is static: a subscribed context hears each total sent, whichever game sent it.
    _chList = Core::StaticCh<Activities::Events::EvtMiniGamePointsUpdate>::Subscribe(
        [this](const Activities::Events::EvtMiniGamePointsUpdate& evt) { AddPointTotal(evt.TotalPoints); });
}

IncidentCutsceneInstanceContext::~IncidentCutsceneInstanceContext() = default;

const Protos::Gmt::GenericGameplayProto* IncidentCutsceneInstanceContext::GetNextGameplay()
{
    // The flag is set by the call past the end, not by the one that takes the last game: with two
    // games, calls one and two return entries 0 and 1, and the third returns null. The list is not
    // changed after construction, which keeps the returned pointers valid.
    if (_miniGameActions < m_miniGameData.size())
        return &m_miniGameData[_miniGameActions++];
    m_gameplayDone = true;
    return nullptr;
}

Core::Result<void>
IncidentCutsceneInstanceContext::AddReplacement(ActorRole role,
                                                std::shared_ptr<Avatar::Mesh::IMeshAssembler> meshAssembler)
{
    const std::string name(ActorRoleName(role));
    // The name is empty for a number outside the enumeration, such as 18, so such a cast value is
    // refused along with NONE.
    if (role == ActorRole::NONE || name.empty())
        return Core::Result<void>::Fail(Core::ErrorCode::InvalidInput,
                                        "no replacement for role " + std::to_string(static_cast<int>(role)));
    if (meshAssembler == nullptr)
        return Core::Result<void>::Fail(Core::ErrorCode::InvalidInput, "no model for role " + name);
    if (!_replacementTable.emplace(role, std::move(meshAssembler)).second)
    {
        Log().Error("Role {0} already has a replacement; the first one stays", name);
        return Core::Result<void>::Fail(Core::ErrorCode::InvalidInput, "role " + name + " already has a replacement");
    }
    return Core::Result<void>::Ok();
}

std::shared_ptr<Avatar::Mesh::IMeshAssembler> IncidentCutsceneInstanceContext::GetRoleReplacement(ActorRole role) const
{
    const auto found = _replacementTable.find(role);
    return found != _replacementTable.end() ? found->second : nullptr;
}

int IncidentCutsceneInstanceContext::CalculateMiniGameStars(int totalPoints) const
{
    // The loop does not stop at a match, so a later range overrides an earlier one. With 0 to 100
    // for 1 star and 50 to 200 for 2 stars, 70 points give 2; 200 points match neither and give
    // the default 3.
    int stars = _defaultStars;
    for (const auto& range : _starRanges)
        if (range.MinPoints <= totalPoints && totalPoints < range.MaxPoints)
            stars = range.StarsEarned;
    return stars;
}

void IncidentCutsceneInstanceContext::AddPointTotal(int totalPoints)
{
    // A game reports its running total, not the ring's points: only the increase is new.
    const long long increase = static_cast<long long>(totalPoints) - m_currentGameTotal;
    // Totals of 10, 25, 20 and 30 add 10, 15, 0 and 5. The drop to 20 leaves the stored total at
    // 25, so points already counted are not added again.
    if (increase > 0)
    {
        // Summed in 64 bits so that the cumulative points stop at the largest int instead of
        // overflowing.
        const long long sum = static_cast<long long>(_cumulativeMiniGamePoints) + increase;
        _cumulativeMiniGamePoints =
            sum > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(sum);
        m_currentGameTotal = totalPoints;
    }
    // Sent even when nothing was added, so listeners get one event for each reported total.
    Core::StaticCh<Activities::Events::EvtCumulativePointsUpdate>::Send({_cumulativeMiniGamePoints});
}

void IncidentCutsceneInstanceContext::SendFinalMiniGameStarsResults() const
{
    Core::StaticCh<UI::Framework::EvtMiniGameStarsUpdate>::Send(
        {CalculateMiniGameStars(_cumulativeMiniGamePoints), true});
}

void IncidentCutsceneInstanceContext::Dispose()
{
    // Only the models and the subscription go. The points and star ranges stay, so the final stars
    // can still be calculated afterwards.
    _replacementTable.clear();
    _chList.Dispose();
}

} // namespace Ruvadi::Activities::Incident
