/*
 * Turns the end of a fight into a single resolve-combat request and, for an encounter, turns the
 * answer into the encounter's end. The constructors copy what the start request and its reply hold
 * into the request; OnFinishCombat adds the fight's numbers, sends it and leaves the rest to
 * callbacks. An encounter's callbacks share one context, which tells the road observer first, then
 * sends EvtEncounterResolved and last, where it applies, starts the simple reward sequence. The
 * debug reporter shares the fill and reward helpers but never sends EvtEncounterResolved.
 */
#include "combat/presentation/encounters/EncounterRPCMetadata.h"

#include "combat/presentation/api/EvtEncounterResolved.h"
#include "combat/presentation/api/IEncounterRoadObserver.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "platform/network/IGameRpc.h"
#include "protocol/runtime/EnumNames.h"
#include "ui/framework/api/EvtCacheScaledReward.h"
#include "ui/framework/api/EvtCacheSimpleReward.h"
#include "ui/framework/api/IPopupManager.h"

#include <functional>
#include <optional>
#include <string_view>
#include <utility>

namespace Ruvadi::Combat::Presentation
{
namespace
{

using Protos::Common::EncounterSource;
using Protos::Rpc::ResolveCombatRequestProto;
using Protos::Rpc::ResolveCombatResponseProto;
using Protos::Rpc::StartCombatRequestProto;
using Protos::Rpc::StartCombatResponseProto;
using SourceCase = EncounterSource::SourceTypeOneofCase;

// Used in both directions: ReportedInstance writes this name into the first place of the line-up,
// and FillOutcome leaves it out of the characters used.
constexpr std::string_view kPlayerAvatar = "PlayerAvatar";

// The instance as the resolve request reports it: the avatar always stands first in the line-up.
Protos::Rpc::CombatInstanceProto ReportedInstance(Protos::Rpc::CombatInstanceProto instance)
{
    // The first entry is overwritten whatever it held, so a line-up of {"X", "Vex"} is reported as
    // {"PlayerAvatar", "Vex"}, and an empty one as {"PlayerAvatar"}.
    if (instance.SelectedCharacters.empty())
        instance.SelectedCharacters.emplace_back(kPlayerAvatar);
    else
        instance.SelectedCharacters[0] = std::string(kPlayerAvatar);
    return instance;
}

// The fight's numbers that every resolve request gets the same way.
void FillOutcome(ResolveCombatRequestProto& resolve, bool didPlayerWin,
                 const std::vector<Protos::Rpc::ConsumableToSpend>& consumables,
                 const std::vector<std::string>& equipablesUsed, std::int32_t playerHealthDam,
                 std::int32_t playerShieldDam, const ICombatRPCMetaData::CharacterList& charactersUsed,
                 bool dropEmptyNames)
{
    resolve.SuccessLevel = didPlayerWin ? Protos::Rpc::SuccessLevel::SUCCESSLEVEL_STANDARD
                                        : Protos::Rpc::SuccessLevel::SUCCESSLEVEL_FAILURE;
    // These lists are appended to, not replaced, so a second call on the same request would report
    // every item twice; the m_finished flag of the callers rules that out.
    resolve.ConsumabledUsed.insert(resolve.ConsumabledUsed.end(), consumables.begin(), consumables.end());
    resolve.EquipablesUsed.insert(resolve.EquipablesUsed.end(), equipablesUsed.begin(), equipablesUsed.end());
    for (const auto& character : charactersUsed)
    {
        // An empty ally slot is a null entry in the line-up and has no name to report.
        if (character == nullptr)
            continue;
        std::string name = character->ToString();
        // Only the allies are listed: {avatar, null, Vex} gives {"Vex"}. A nameless character is
        // dropped for an encounter but kept for a debug fight, as the caller's dropEmptyNames
        // says.
        if ((dropEmptyNames && name.empty()) || name == kPlayerAvatar)
            continue;
        resolve.CharactersUsed.push_back(std::move(name));
    }
    resolve.PlayerHealthDamage = playerHealthDam;
    resolve.PlayerShieldDamage = playerShieldDam;
}

// Judges the request by its status alone; SuccessLevel, the fight's result, plays no part.
bool IsSuccess(const ResolveCombatResponseProto& reply)
{
    return reply.ErrorStatus == Protos::StatusCode::SUCCESS;
}

// Caches the rewards for the reward overview and starts the simple reward sequence.
void ShowSimpleRewards(const ResolveCombatResponseProto& reply)
{
    Ruvadi::Core::StaticCh<UI::Framework::EvtCacheSimpleReward>::Send(
        UI::Framework::EvtCacheSimpleReward(reply.SuccessLevel, reply.Rewards, true));
    Ruvadi::Core::Singleton<UI::Framework::IPopupManager>::Require().StartRewardSequence(
        UI::Framework::RewardDisplayType::SIMPLE);
}

// What the reply of one encounter's resolve request needs, held by value: the reply may come after the reporter
// is gone.
struct EncounterReplyContext
{
    Protos::Gmt::EncounterProto::TypeOneofCase EncounterType{};
    // Empty when the start request named no source; ShowsOwnRewards then answers false, so such an
    // encounter gets the reward wrapper.
    std::optional<EncounterSource> Source;
    // Filled before the request is sent with what is known by then; Failed and Replied each
    // complete their own copy, because the context is shared and they are const.
    IEncounterRoadObserver::ResolveReport Report;

    [[nodiscard]] bool ShowsOwnRewards() const
    {
        return Source.has_value() && (Source->SourceTypeCase() == SourceCase::Campaign ||
                                      Source->SourceTypeCase() == SourceCase::FactionBase);
    }

    // The one place where an encounter's end is announced; both Failed and Replied pass through
    // it. A null reward means either that no answer came or that the source shows its own rewards.
    void Resolve(std::shared_ptr<const UI::Framework::EncounterRewardResponseWrapper> reward) const
    {
        EvtEncounterResolved resolved;
        resolved.EncounterType = EncounterType;
        resolved.EncounterReward = std::move(reward);
        resolved.EncounterSource = Source;
        Ruvadi::Core::StaticCh<EvtEncounterResolved>::Send(resolved);
    }

    // The request never reached the server or its answer never came: the encounter ends without rewards.
    void Failed(std::string message) const
    {
        // Logged before the message is moved into the observer's report below; the other order
        // would log a moved-from string.
        EncounterRPCMetadata::Log().Error("[OnFinishCombat] Resolve combat for encounter '{0}' failed: {1}",
                                          Report.EncounterId, message);
        // The observer is optional: without one the encounter still ends the same way.
        if (auto* observer = EncounterRoad::Observer())
        {
            auto report = Report;
            report.Failed = true;
            report.StatusOrMessage = std::move(message);
            observer->OnResolveCombatReply(report);
        }
        Resolve(nullptr);
    }

    void Replied(const ResolveCombatResponseProto& reply) const
    {
        // A refusal does not stop the method here: it is logged, reported and still ends the
        // encounter, and only the simple reward sequence further down depends on this value.
        const bool success = IsSuccess(reply);
        if (!success)
            EncounterRPCMetadata::Log().Error("[OnFinishCombat] Resolve combat for encounter '{0}' refused: {1}",
                                              Report.EncounterId, Protocol::EnumNameOrNumber(reply.ErrorStatus));
        if (auto* observer = EncounterRoad::Observer())
        {
            auto report = Report;
            report.StatusOrMessage = Protocol::EnumNameOrNumber(reply.ErrorStatus);
            report.Rewards = reply.Rewards;
            observer->OnResolveCombatReply(report);
        }
        // Whatever the reply's status, the encounter ends with the reply's own success level and rewards (a refused
        // one's are what the server said); campaigns and faction bases show their own.
        std::shared_ptr<const UI::Framework::EncounterRewardResponseWrapper> reward;
        // For a campaign or a faction base the pointer stays null, so the event's listeners get no
        // wrapper even when the reply holds rewards.
        if (!ShowsOwnRewards())
        {
            auto wrapper = std::make_shared<UI::Framework::EncounterRewardResponseWrapper>();
            wrapper->DisplayType = UI::Framework::RewardDisplayType::SCALED;
            wrapper->Success = reply.SuccessLevel;
            wrapper->Rewards = reply.Rewards;
            reward = std::move(wrapper);
        }
        // The encounter is ended before any popup starts, so listeners that run during the send
        // have finished with it by the time the reward sequence begins.
        Resolve(std::move(reward));
        // A refused reply's rewards travel in the wrapper above, but they never start the simple
        // sequence.
        if (ShowsOwnRewards() || !success)
            return;
        if (reply.Rewards.empty())
        {
            EncounterRPCMetadata::Log().Trace("[OnFinishCombat] Combat Rewards from server has no rewards");
            return;
        }
        ShowSimpleRewards(reply);
    }
};

} // namespace

const Ruvadi::Core::LogGroup& EncounterRPCMetadata::Log()
{
    // A function-local static is created on the first call and shared afterwards, so it is ready
    // whenever the helpers above or the debug reporter log through it.
    static const Ruvadi::Core::LogGroup& s_log =
        Ruvadi::Core::LogGroup::Create("combat.encounter_rpc_metadata", Ruvadi::Core::LogLevel::Error);
    return s_log;
}

EncounterRPCMetadata::EncounterRPCMetadata(const StartCombatRequestProto& start,
                                           const StartCombatResponseProto& response,
                                           Protos::Gmt::EncounterProto::TypeOneofCase encounterType)
    : m_encounterType(encounterType)
{
    // The token and the line-up come from the server's reply, not from the request. Without an
    // instance both keep their defaults and the reporter is still made, with only the error below
    // to tell of it.
    if (response.CombatInstance)
    {
        m_resolve.CombatToken = response.CombatInstance->CombatToken;
        m_resolve.CombatInstance = ReportedInstance(*response.CombatInstance);
    }
    else
    {
        Log().Error("[EncounterRPCMetadata] The start reply carries no combat instance: no token to resolve with");
    }
    // Encounter data is one of several alternatives in the request's metadata, so the case is
    // checked before it is read.
    if (start.MetadataCase() == StartCombatRequestProto::MetadataOneofCase::EncounterData)
    {
        const auto& encounter = start.EncounterData();
        auto& data = m_resolve.MutableEncounterData();
        data.EncounterId = encounter.EncounterId;
        if (encounter.Source)
        {
            data.Source = *encounter.Source;
            // The cost box entry goes into the request itself as well as being part of the copied
            // source.
            m_resolve.RefCbpCostBoxEntry = encounter.Source->RefCbpCostBoxEntry;
        }
    }
}

void EncounterRPCMetadata::OnFinishCombat(bool didPlayerWin,
                                          const std::vector<Protos::Rpc::ConsumableToSpend>& consumables,
                                          const std::vector<std::string>& equipablesUsed, std::int32_t playerHealthDam,
                                          std::int32_t playerShieldDam, const CharacterList& charactersUsed)
{
    // Checked before anything is touched, so a repeated call leaves the prepared request and its
    // lists as they were.
    if (m_finished)
    {
        Log().Error("[OnFinishCombat] The fight of encounter '{0}' was reported already; not sent again",
                    m_resolve.EncounterData().EncounterId);
        return;
    }
    // Set before the send and never cleared, so a request that fails is not tried again by a later
    // call; Failed has ended the encounter by then.
    m_finished = true;
    FillOutcome(m_resolve, didPlayerWin, consumables, equipablesUsed, playerHealthDam, playerShieldDam, charactersUsed,
                /*dropEmptyNames=*/true);

    // Shared because the reply callback and the error callback each keep a reference to it.
    // Neither captures this, which is what lets the reporter be destroyed while the request is
    // under way.
    auto context = std::make_shared<EncounterReplyContext>();
    context->EncounterType = m_encounterType;
    // Read after FillOutcome, since the report copies the finished character list and damage
    // numbers. The report therefore names the allies only, without the avatar.
    const auto& encounter = m_resolve.EncounterData();
    if (encounter.Source)
        context->Source = *encounter.Source;
    context->Report.EncounterId = encounter.EncounterId;
    context->Report.SuccessLevel = didPlayerWin ? "STANDARD" : "FAILURE";
    context->Report.Characters = m_resolve.CharactersUsed;
    context->Report.HealthDamage = m_resolve.PlayerHealthDamage;
    context->Report.ShieldDamage = m_resolve.PlayerShieldDamage;

    auto* rpc =
        Ruvadi::Core::Singleton<Platform::Network::IGameRpc>::Get(); // Get: none in a boot without the game's client
    if (rpc == nullptr)
    {
        // This runs inside the call, so EvtEncounterResolved can go out before OnFinishCombat
        // returns to its caller.
        context->Failed("no RPC client");
        return;
    }
    const auto sent = rpc->Send<ResolveCombatResponseProto>(
        m_resolve, [context](const ResolveCombatResponseProto& reply) { context->Replied(reply); },
        [context](const Platform::Network::RpcException& error) { context->Failed(error.what()); });
    // A request that could not be sent shows in the returned result, and it ends the encounter in
    // the same way as a transport error.
    if (!sent)
        context->Failed(std::string("not sent: ") + sent.Error().Message);
}

DebugCombatRPCMetadata::DebugCombatRPCMetadata(const StartCombatRequestProto& start,
                                               const StartCombatResponseProto& response)
{
    // The reply's token is preferred, with the request's own as the fallback, while the instance
    // below is taken from the request alone.
    m_resolve.CombatToken = response.CombatInstance ? response.CombatInstance->CombatToken : start.CombatToken;
    if (start.CombatInstance)
        m_resolve.CombatInstance = ReportedInstance(*start.CombatInstance);
}

void DebugCombatRPCMetadata::OnFinishCombat(bool didPlayerWin,
                                            const std::vector<Protos::Rpc::ConsumableToSpend>& consumables,
                                            const std::vector<std::string>& equipablesUsed,
                                            std::int32_t playerHealthDam, std::int32_t playerShieldDam,
                                            const CharacterList& charactersUsed)
{
    if (m_finished)
    {
        EncounterRPCMetadata::Log().Error("[OnFinishCombat] The debug fight was reported already; not sent again");
        return;
    }
    m_finished = true;
    // Nameless characters stay in this list, unlike in an encounter's report, so its length can
    // differ for the same line-up.
    FillOutcome(m_resolve, didPlayerWin, consumables, equipablesUsed, playerHealthDam, playerShieldDam, charactersUsed,
                /*dropEmptyNames=*/false);
    auto* rpc =
        Ruvadi::Core::Singleton<Platform::Network::IGameRpc>::Get(); // Get: none in a boot without the game's client
    if (rpc == nullptr)
    {
        EncounterRPCMetadata::Log().Error("[OnFinishCombat] No RPC client: the debug fight's outcome is not sent");
        return;
    }
    // The callbacks capture nothing, so they do not depend on this reporter still existing when
    // the answer comes. Every failure on this path ends in a log line only, since no encounter
    // waits to be ended.
    const auto sent = rpc->Send<ResolveCombatResponseProto>(
        m_resolve,
        [](const ResolveCombatResponseProto& reply)
        {
            if (!IsSuccess(reply))
            {
                EncounterRPCMetadata::Log().Error("[OnFinishCombat] Resolve of the debug fight refused: {0}",
                                                  Protocol::EnumNameOrNumber(reply.ErrorStatus));
                return;
            }
            ShowSimpleRewards(reply);
        },
        [](const Platform::Network::RpcException& error) {
            EncounterRPCMetadata::Log().Error("[OnFinishCombat] Resolve of the debug fight failed: {0}", error.what());
        });
    if (!sent)
        EncounterRPCMetadata::Log().Error("[OnFinishCombat] The debug fight's outcome was not sent: {0}",
                                          sent.Error().Message);
}

} // namespace Ruvadi::Combat::Presentation
