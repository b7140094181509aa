/*
 * Sends briefcase open requests to the game server and answers two questions about a briefcase id:
 * how many the player can pay for, and which tier its text names. Opening is asynchronous: the
 * caller's callback travels inside the success handler, while failures end in the log. The
 * affordable count joins the briefcase's template, its cost box and the held quantities, and takes
 * the smallest limit among them. The tier needs neither templates nor inventory, as it is parsed
 * from the id alone.
 */
#include "economy/rewards/BriefcaseManager.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/SystemHelper.h"
#include "platform/network/IGameRpc.h"
#include "protocol/gamerpc/BriefcaseRpc.msg.h"
#include "protocol/gmt/CostBoxGmt.msg.h"
#include "protocol/heroes/VaultItem.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"
#include "state/api/IGmtManager.h"
#include "state/api/IInventoryManager.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <memory>
#include <string>
#include <utility>

namespace Ruvadi::Economy::Rewards
{
namespace
{

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("manager.briefcase", Core::LogLevel::Error);
    return s_log;
}

constexpr std::string_view kEmptyId = "Requested briefcase Id is either null or empty";

// An item without an inventory record counts as zero held, so callers need no null check of their
// own.
std::int32_t Held(const State::IInventoryManager& inventory, std::string_view itemId)
{
    const auto* record = inventory.Get<Protos::Inventory::PlayerVaultItem>(itemId);
    return record != nullptr ? record->Quantity : 0;
}

} // namespace

BriefcaseManager::BriefcaseManager()
{
    Core::SystemHelper::Register(*this, "briefcase_manager");
    // Both dependencies serve GetMaxBriefcaseCountCanAfford. The RPC client is not named here, so
    // OpenBriefcase tests for it on each call.
    Core::SystemHelper::AddDependency(*this, "gmt_manager");
    Core::SystemHelper::AddDependency(*this, "inventory_manager");
}

void BriefcaseManager::Create()
{
    Log().Trace("Briefcase Manager Created");
    Core::Singleton<IBriefcaseManager>::Set(std::make_shared<BriefcaseManager>());
}

Core::RepeatCall BriefcaseManager::Startup(float /*deltaTime*/)
{
    return Core::RepeatCall::Done;
}

Core::RepeatCall BriefcaseManager::Shutdown(float /*deltaTime*/)
{
    Dispose();
    Log().Trace("Briefcase Manager shutdown");
    return Core::RepeatCall::Done;
}

// The reply handlers capture nothing of the manager, only the moved callback, so a reply may
// arrive after the manager is gone.
void BriefcaseManager::OpenBriefcase(std::string_view briefcaseId, int qty, std::function<void()> onResponse)
{
    Protos::Rpc::OpenBriefcaseRequestProto request;
    request.BriefcaseRef = std::string(briefcaseId);
    request.Quantity = qty;
    auto* rpc = Core::Singleton<Platform::Network::IGameRpc>::Get(); // absent before the plug-in client is up
    if (rpc == nullptr)
    {
        Log().Error("OpenBriefcaseRequestProto failed the game server cannot be reached");
        return;
    }
    const auto sent = rpc->Send<Protos::Rpc::OpenBriefcaseResponseProto>(
        request,
        [onResponse = std::move(onResponse)](const Protos::Rpc::OpenBriefcaseResponseProto& /*reply*/)
        {
            // Calling an empty std::function throws std::bad_function_call, hence the test.
            if (onResponse)
                onResponse();
        },
        [](const Platform::Network::RpcException& error)
        { Log().Error("OpenBriefcaseRequestProto failed {0}", error.what()); });
    if (!sent)
        Log().Error("OpenBriefcaseRequestProto failed {0}", sent.Error().Message);
}

int BriefcaseManager::GetMaxBriefcaseCountCanAfford(std::string_view briefcaseId) const
{
    if (briefcaseId.empty())
    {
        Log().Trace("{0}", kEmptyId);
        return 0;
    }
    const auto* templates = Core::Singleton<State::IGmtManager>::Get(); // absent before the templates are up
    const auto* item = templates != nullptr ? templates->TryGet<Protos::Gmt::VaultItemProto>(briefcaseId) : nullptr;
    if (item == nullptr || item->TypeCase() != Protos::Gmt::VaultItemProto::TypeOneofCase::BriefcaseData)
        return 0;
    const auto& inventory = Core::Singleton<State::IInventoryManager>::Require();
    // A negative recorded quantity is read as none held, which keeps the result from falling below
    // zero.
    const std::int32_t owned = std::max(0, Held(inventory, briefcaseId));
    const std::string& costBoxId = item->BriefcaseData().RefCbpCostBox;
    if (costBoxId.empty())
        return owned;
    const auto* costBox = templates->TryGet<Protos::Gmt::CostBoxProto>(costBoxId);
    if (costBox == nullptr)
    {
        // A price the templates do not hold cannot be paid: nothing is affordable rather than everything free.
        Log().Warning("briefcase {0} names the missing cost box {1}", briefcaseId, costBoxId);
        return 0;
    }
    // Starts at the largest value so that a box with no items, or only zero counts, sets no limit
    // and owned decides. With 5 briefcases and 7 keys held at 2 keys each, best becomes 7 / 2 = 3
    // and the answer is min(3, 5) = 3.
    std::int32_t best = std::numeric_limits<std::int32_t>::max();
    for (const auto& cost : costBox->Items)
    {
        // A zero count costs nothing, and it would be a division by zero below.
        if (cost.Count == 0)
            continue;
        if (cost.Count < 0)
        {
            Log().Warning("cost box {0} asks {1} of {2}; read as unpayable", costBoxId, cost.Count, cost.RefViItem);
            return 0;
        }
        best = std::min(best, std::max(0, Held(inventory, cost.RefViItem)) / cost.Count);
    }
    return std::min(best, owned);
}

int BriefcaseManager::GetBriefcaseRarityValue(std::string_view briefcaseId) const
{
    if (briefcaseId.empty())
    {
        Log().Trace("{0}", kEmptyId);
        return -1;
    }
    constexpr std::string_view kTier = "_Tier";
    const auto at = briefcaseId.find(kTier);
    // The tier's digits follow "_Tier" and one separator.
    if (at == std::string_view::npos || at + kTier.size() + 1 >= briefcaseId.size())
        return -1;
    // For "Briefcase_Tier_2", "_Tier" is found at 9, so the digits start at 9 + 5 + 1 = 15 and
    // read "2". The separator is skipped whatever character it is.
    const auto digits = briefcaseId.substr(at + kTier.size() + 1);
    int tier = -1;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), tier);
    // The number must reach the end of the id: "_Tier_2x" stops at the x and gives -1, as does a
    // number too large for int.
    if (error != std::errc() || end != digits.data() + digits.size())
        return -1;
    return tier;
}

} // namespace Ruvadi::Economy::Rewards
