/*
 * Answers the per-hero node queries by fetching the hero's tiers through Tiers() and filtering
 * them, and sends a tier completion as a server request with a success and a failure callback.
 * Tiers() either walks the whole template list or asks the index, as m_lookup says, and either way
 * the list is kept in a mutable member behind the const queries. Startup subscribes to the
 * template event that refreshes the index, and Dispose drops that subscription.
 */
#include "progression/training/TrainingManager.h"

#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/SystemHelper.h"
#include "progression/ServerRequest.h"
#include "protocol/gamerpc/TrainingRpc.msg.h"
#include "state/api/EvtGmtReceived.h"
#include "state/api/IConditionalManager.h"
#include "state/api/IGmtManager.h"
#include "state/rules/SimpleExpressionVariableProvider.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace Ruvadi::Progression::Training
{

TrainingManager::TrainingManager(TierLookup lookup) : m_lookup(lookup)
{
    Core::SystemHelper::Register(*this, kSystemName);
    Core::SystemHelper::AddDependency(*this, "gmt_manager");
}

void TrainingManager::Create()
{
    // Built with the default lookup, so the installed manager walks the templates and never builds
    // its index.
    Core::Singleton<ITrainingManager>::Set(std::make_shared<TrainingManager>());
}

Core::RepeatCall TrainingManager::Startup(float /*deltaTime*/)
{
    // The handler captures this, so the subscription must not outlive the manager. m_subscriptions
    // holds it until Shutdown or Dispose.
    m_subscriptions.Move(Core::StaticCh<State::EvtGmtReceived>::Subscribe(
        [this](const State::EvtGmtReceived&)
        {
            // The walk reads the template list afresh at each query, so the event leaves it
            // nothing to refresh.
            if (m_lookup == TierLookup::IndexPerHero)
                RebuildIndex();
        }));
    return Core::RepeatCall::Done;
}

Core::RepeatCall TrainingManager::Shutdown(float /*deltaTime*/)
{
    Dispose();
    return Core::RepeatCall::Done;
}

void TrainingManager::Dispose()
{
    m_subscriptions.Dispose();
}

void TrainingManager::RebuildIndex() const
{
    const auto* gmt = Core::Singleton<State::IGmtManager>::Get(); // Get: no template manager, no tiers
    m_index.Rebuild(gmt != nullptr ? gmt->GetAll<TierProto>() : State::GmtList<TierProto>());
}

HeroTiers TrainingManager::Tiers(std::string_view characterId) const
{
    const auto* gmt = Core::Singleton<State::IGmtManager>::Get(); // Get: no template manager, no tiers
    auto all = gmt != nullptr ? gmt->GetAll<TierProto>() : State::GmtList<TierProto>();
    if (m_lookup == TierLookup::WalkEveryQuery)
    {
        // Storing the new list replaces the one held for the previous query, so tiers from an
        // earlier call should not be kept across this one.
        m_walked = std::move(all);
        return WalkHeroTiers(m_walked, characterId);
    }
    // Compares the current list with the one the index was built from. A query that comes before
    // the event still gets current tiers, and an unchanged set costs no rebuild.
    if (all.Shared() != m_index.Source())
        m_index.Rebuild(std::move(all));
    return m_index.Of(characterId);
}

void TrainingManager::CompleteTier(const std::string& characterId, const std::string& nodeId, std::int32_t tierIndex,
                                   std::function<void()> onSuccess, TierFailure onFailure)
{
    Protos::Rpc::CompleteTrainingTierRequestProto request;
    request.CharacterId = characterId;
    request.NodeId = nodeId;
    request.TierIndex = tierIndex;
    // Both outcomes may arrive; each callback is optional.
    auto fail = std::make_shared<TierFailure>(std::move(onFailure));
    // The failure callback is needed by both handlers, so they share one holder; the success
    // callback is needed by one and is moved into it.
    SendRequest<Protos::Rpc::CompleteTrainingTierResponseProto>(
        request,
        [success = std::move(onSuccess), fail](const Protos::Rpc::CompleteTrainingTierResponseProto& reply)
        {
            // A reply with any other status reports failure with an empty message. The error
            // handler below never passes an empty one, since it puts a fixed text in its place.
            if (reply.Status == Protos::StatusCode::SUCCESS)
            {
                if (success)
                    success();
            }
            else if (*fail)
                (*fail)(std::string());
        },
        [fail](const std::string& error)
        {
            if (*fail)
                (*fail)(error.empty() ? std::string("the completion failed") : error);
        });
}

const TierProto* TrainingManager::GetTrainingNodeTier(std::string_view characterId, std::string_view nodeId,
                                                      std::int32_t tierIndex) const
{
    // The first match wins if two templates share a node and index. An index the node does not
    // have, a negative one included, gives nullptr.
    for (const auto* tier : Tiers(characterId))
        if (tier->NodeId == nodeId && tier->TierIndex == tierIndex)
            return tier;
    return nullptr;
}

std::vector<std::string> TrainingManager::GetAllNodeIdsForCharacter(std::string_view characterId) const
{
    return NodeIdsOf(Tiers(characterId), NodeFilter::Any, NodeValue::NodeId);
}

std::vector<std::string> TrainingManager::GetAllAvatarItemsForCharacter(std::string_view characterId) const
{
    return NodeIdsOf(Tiers(characterId), NodeFilter::AvatarCollectable, NodeValue::AvatarCollectableId);
}

std::vector<std::string> TrainingManager::GetAllAvatarItemsNodeIdsForCharacter(std::string_view characterId) const
{
    return NodeIdsOf(Tiers(characterId), NodeFilter::AvatarCollectable, NodeValue::NodeId);
}

std::vector<std::string> TrainingManager::GetAllRankNodeIdsForCharacter(std::string_view characterId) const
{
    return NodeIdsOf(Tiers(characterId), NodeFilter::Rank, NodeValue::NodeId);
}

std::vector<std::string> TrainingManager::GetAllVisibleNodeIdsForCharacter(std::string_view characterId) const
{
    // These ids are string copies, so the GetTrainingNodeTier calls below, which fetch the tiers
    // again, cannot invalidate them.
    auto nodes = GetAllNodeIdsForCharacter(characterId);
    const auto* conditions = Core::Singleton<State::IConditionalManager>::Get(); // Get: none, nothing hides
    if (conditions == nullptr)
        return nodes;
    State::Rules::SimpleExpressionVariableProvider hero;
    hero.StringValue = std::string(characterId);
    std::erase_if(nodes,
                  [&](const std::string& nodeId)
                  {
                      // Tier 0 decides for the whole node. It is hidden only when that tier
                      // exists, names a visibility condition and the condition does not hold for
                      // this hero; a node that has only tiers 1 and 2 stays in the list.
                      const auto* first = GetTrainingNodeTier(characterId, nodeId, 0);
                      return first != nullptr && !first->RefCondVisibilityCond.empty() &&
                             !conditions->Holds(first->RefCondVisibilityCond, &hero);
                  });
    return nodes;
}

std::int32_t TrainingManager::GetNumTiersForNode(std::string_view characterId, std::string_view nodeId) const
{
    // Counts templates and does not look at their indices: a node with tiers 0, 1 and 3 gives 3,
    // so the result is one past the last index only when the indices run from 0 without gaps.
    const auto tiers = Tiers(characterId);
    return static_cast<std::int32_t>(
        std::count_if(tiers.begin(), tiers.end(), [&](const TierProto* tier) { return tier->NodeId == nodeId; }));
}

} // namespace Ruvadi::Progression::Training
