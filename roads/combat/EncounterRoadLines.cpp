/*
 * Turns the callbacks of the encounter road into printed lines, all going through one Print that
 * picks the destination. The callbacks are independent of each other except for m_fightWon: the
 * simulated fight stores its winner there, and the end of the encounter reads it to say win or
 * loss. It is cleared at a start and at an end, so that one encounter's outcome cannot colour the
 * next. Attach creates the component and registers it; its destruction takes the registration
 * back.
 */
#include "roads/combat/EncounterRoadLines.h"

#include "app/common/AppLog.h"
#include "core/Format.h"
#include "core/Utf8.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "protocol/runtime/EnumNames.h"
#include "roads/base/RewardsLine.h"
#include "ui/framework/api/EvtCacheScaledReward.h"

namespace Ruvadi::App
{

using Combat::Presentation::EncounterRoad;

namespace
{

// The status name of a granted resolve.
constexpr std::string_view kSuccess = "SUCCESS";

} // namespace

void EncounterRoadLines::Attach(Engine::Runtime& runtime)
{
    auto& lines =
        runtime.CreateObject("[encounter road]", &runtime.PersistentScene()).AddComponent<EncounterRoadLines>();
    EncounterRoad::SetObserver(&lines);
}

void EncounterRoadLines::OnDestroy()
{
    // Another observer may have been set since, for example by a second Attach; clearing without
    // this check would silence that one.
    if (EncounterRoad::Observer() == this)
        EncounterRoad::SetObserver(nullptr);
}

void EncounterRoadLines::Print(const std::string& line) const
{
    // An empty function, the state before SetPrint, sends the line to the log.
    if (m_print)
        m_print(line);
    else
        AppLog().Info("{0}", line);
}

std::string EncounterRoadLines::CombatTemplateId(std::string_view combatCoreProtoId)
{
    constexpr std::string_view kPrefix = "CCOD_";
    // Tested first so that the prefix is not doubled: "Street" gives "CCOD_Street", and
    // "CCOD_Street" comes back as it is. The comparison is case-sensitive.
    if (combatCoreProtoId.starts_with(kPrefix))
        return std::string(combatCoreProtoId);
    return std::string(kPrefix) + std::string(combatCoreProtoId);
}

void EncounterRoadLines::OnEncounterStarted(std::string_view encounterId,
                                            Protos::Gmt::EncounterProto::TypeOneofCase kind)
{
    m_fightWon.reset();
    Print(Core::Format("encounter {0}: {1} started", Core::Echo(encounterId), Protocol::EnumNameOrNumber(kind)));
}

void EncounterRoadLines::OnEncounterRefused(std::string_view encounterId, std::string_view text)
{
    Print(Core::Format("encounter {0}: refused: {1}", Core::Echo(encounterId), text));
}

void EncounterRoadLines::OnCombatPrepared(std::string_view combatCoreProtoId, std::int32_t crLevel,
                                          std::int32_t teamBWaves)
{
    Print(Core::Format("combat {0}: prepared, CR level {1}, team B {2} waves", CombatTemplateId(combatCoreProtoId),
                       crLevel, teamBWaves));
}

void EncounterRoadLines::OnStartCombatReply(std::string_view encounterId, std::string_view statusOrMessage, bool failed)
{
    Print(failed ? Core::Format("start combat {0} -> failed: {1}", encounterId, statusOrMessage)
                 : Core::Format("start combat {0} -> {1}", encounterId, statusOrMessage));
}

void EncounterRoadLines::OnFightSimulated(std::string_view combatCoreProtoId, std::int32_t seed,
                                          std::int32_t coreEvents, std::int32_t frames, bool teamAWon)
{
    m_fightWon = teamAWon;
    Print(Core::Format("combat {0}: seed {1}, {2} core events in {3} frames, winner team {4}",
                       CombatTemplateId(combatCoreProtoId), seed, coreEvents, frames, teamAWon ? "A" : "B"));
}

void EncounterRoadLines::OnResolveCombatReply(const ResolveReport& report)
{
    std::string characters;
    for (const auto& id : report.Characters)
    {
        // Two ids give "A, B"; no ids leave the brackets in the line empty.
        if (!characters.empty())
            characters += ", ";
        characters += id;
    }
    const std::string sent =
        Core::Format("resolve combat {0}: {1}, characters [{2}], damage {3}/{4}", report.EncounterId,
                     report.SuccessLevel, characters, report.HealthDamage, report.ShieldDamage);
    Print(report.Failed
              ? Core::Format("{0} -> failed: {1}", sent, report.StatusOrMessage)
              : Core::Format("{0} -> {1}, {2} reward boxes", sent, report.StatusOrMessage, report.Rewards.size()));
    // A reply can come without Failed and still carry another status; that one gets the line above
    // but no rewards line.
    if (!report.Failed && report.StatusOrMessage == kSuccess)
        Print(RewardsLine::Of(report.Rewards));
}

void EncounterRoadLines::OnEncounterResolved(std::string_view encounterId,
                                             const Combat::Presentation::EvtEncounterResolved& resolved)
{
    // An encounter whose start failed has no outcome to judge, so it ends here before the reward
    // is looked at.
    if (resolved.StartFailed)
    {
        m_fightWon.reset();
        Print(Core::Format("encounter {0} ended unfought", encounterId));
        return;
    }
    bool won = false;
    // The fight's own winner takes precedence over the reward. Without a fight, a missing reward
    // counts as a loss, and a success level other than SUCCESSLEVEL_FAILURE as a win.
    if (m_fightWon)
        won = *m_fightWon;
    else
        won = resolved.EncounterReward != nullptr &&
              resolved.EncounterReward->Success != Protos::Rpc::SuccessLevel::SUCCESSLEVEL_FAILURE;
    m_fightWon.reset();
    Print(Core::Format("encounter {0} resolved {1}", encounterId, won ? "win" : "loss"));
}

} // namespace Ruvadi::App
