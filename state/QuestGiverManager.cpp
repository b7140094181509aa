/*
 * Sends quest changes to the server and answers questions by reading inventory records and
 * templates afresh. Add, remove and claim share one path, SendWithStatus, which gets the reply's
 * status field and the caller's callbacks; none of them touches the inventory itself. The slot
 * limits join two sources: SourceName turns a source kind into a key of the config's MaxQuests,
 * and the same name is then compared with that of the held quests.
 */
#include "state/QuestGiverManager.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/SystemHelper.h"
#include "protocol/gamerpc/QuestGiverRpc.msg.h"
#include "protocol/gmt/Task.msg.h"
#include "protocol/runtime/EnumNames.h"
#include "protocol/world/Questconfig.msg.h"
#include "protocol/world/Questgiver.msg.h"
#include "state/StatusRequest.h"
#include "state/api/IGmtManager.h"
#include "state/api/IInventoryManager.h"

#include <cctype>
#include <memory>

namespace Ruvadi::State
{
namespace
{

namespace Rpc = Protos::Rpc;
using Protos::Inventory::QuestGiverItemProto;

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("manager.quest_giver_manager", Core::LogLevel::Error);
    return s_log;
}

const IInventoryManager& Inventory()
{
    return Core::Singleton<IInventoryManager>::Require();
}

// Looked up anew on each call and null when the template is not there, so both limit methods test
// it and choose their own answer for that case.
const Protos::Gmt::QuestConfigProto* QuestConfig()
{
    const auto* config = Core::Singleton<IGmtManager>::Require().TryGet<Protos::Gmt::QuestConfigProto>(
        IQuestGiverManager::QuestConfigId);
    if (config == nullptr)
        Log().Warning("Quest config GMT is null. Could not retrieve max quests data.");
    return config;
}

} // namespace

QuestGiverManager::QuestGiverManager()
{
    Core::SystemHelper::Register(*this, "quest_giver_manager");
    Core::SystemHelper::AddDependency(*this, "ui_manager");
    Core::SystemHelper::AddDependency(*this, "inventory_manager");
}

void QuestGiverManager::Create()
{
    // Building the object also registers the system and its dependencies, because the constructor
    // does that.
    Core::Singleton<IQuestGiverManager>::Set(std::make_shared<QuestGiverManager>());
    Log().Trace("Quest Giver Manager Created");
}

Core::RepeatCall QuestGiverManager::Startup(float /*deltaTime*/)
{
    return Core::RepeatCall::Done;
}

Core::RepeatCall QuestGiverManager::Shutdown(float /*deltaTime*/)
{
    Dispose();
    Log().Trace("Quest Giver Manager shutdown");
    return Core::RepeatCall::Done;
}

std::string QuestGiverManager::SourceName(SourceKind kind)
{
    std::string name(Protocol::EnumName(kind));
    // The cast to unsigned char is needed because toupper is undefined for negative char values.
    for (auto& c : name)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

std::vector<QuestGiverItemProto> QuestGiverManager::GetAllQuestGiverItemProtos() const
{
    std::vector<QuestGiverItemProto> quests;
    auto walk = Inventory().Enumerate<QuestGiverItemProto>();
    // Both the step and the value it holds must be true; either one being false ends the walk with
    // what has been gathered.
    for (auto step = walk.MoveNext(); step && *step; step = walk.MoveNext())
        quests.push_back(walk.Current());
    return quests;
}

void QuestGiverManager::AddQuestGiverToPlayer(std::string_view encounterId,
                                              const Protos::Common::EncounterSource& source, AddSuccess onSuccess,
                                              Failure onFailure)
{
    Rpc::AddQuestGiverTaskRequestProto request;
    request.EncounterId = std::string(encounterId);
    request.Source = source;
    // The add reply goes to the caller unchanged, so onSuccess needs no wrapper here, unlike in
    // remove and claim.
    SendWithStatus(request, &Rpc::AddQuestGiverTaskResponseProto::Status, std::move(onSuccess), std::move(onFailure));
}

void QuestGiverManager::RemoveQuestGiverFromPlayer(std::string_view questGiverItemId, RemoveSuccess onSuccess,
                                                   Failure onFailure)
{
    Rpc::RemoveQuestGiverTaskRequestProto request;
    request.QuestItemId = std::string(questGiverItemId);
    SendWithStatus<Rpc::RemoveQuestGiverTaskResponseProto>(
        request, &Rpc::RemoveQuestGiverTaskResponseProto::Status,
        [onSuccess = std::move(onSuccess), id = request.QuestItemId](const auto& reply)
        {
            if (onSuccess)
                onSuccess(reply, id);
        },
        std::move(onFailure));
}

void QuestGiverManager::ClaimQuestReward(std::string_view questGiverItemId, ClaimSuccess onSuccess, Failure onFailure)
{
    Rpc::ClaimQuestGiverRewardRequestProto request;
    request.QuestItemId = std::string(questGiverItemId);
    SendWithStatus<Rpc::ClaimQuestGiverRewardResponseProto>(
        request, &Rpc::ClaimQuestGiverRewardResponseProto::Status,
        [onSuccess = std::move(onSuccess), id = request.QuestItemId](const auto& reply)
        {
            if (onSuccess)
                onSuccess(reply, id);
        },
        std::move(onFailure));
}

bool QuestGiverManager::HasReachedMaxQuests(const Protos::Common::EncounterSource& source) const
{
    // Limits are kept per kind of source, so two encounters of the same kind share one count.
    return HasReachedMaxQuests(source.SourceTypeCase());
}

bool QuestGiverManager::HasReachedMaxQuests(SourceKind sourceType) const
{
    const auto name = SourceName(sourceType);
    const auto* config = QuestConfig();
    // Without a config there is no limit to apply, so the answer is "not reached".
    if (config == nullptr)
        return false;
    const auto* limit = config->MaxQuests.Find(name);
    if (limit == nullptr || *limit == 0)
    {
        // A source without a configured limit accepts no quests.
        Log().Warning("The max number of quests has not been set for source: {0}", name);
        return true;
    }
    // A negative limit means no cap, so the inventory is not walked.
    if (*limit < 0)
        return false;
    // A record without a source counts under "NONE", like any other kind by its name.
    std::int64_t held = 0;
    auto walk = Inventory().Enumerate<QuestGiverItemProto>();
    for (auto step = walk.MoveNext(); step && *step; step = walk.MoveNext())
    {
        const auto& quest = walk.Current();
        if (!quest.IgnoreOnSlotCount && SourceName(quest.Source.Get().SourceTypeCase()) == name)
            ++held;
    }
    // With a limit of 3, two counted quests leave room and three do not; quests marked
    // IgnoreOnSlotCount do not add to the count.
    return held >= *limit;
}

int QuestGiverManager::GetMaxQuestsOfSource(SourceKind source) const
{
    const auto* config = QuestConfig();
    if (config == nullptr)
        return -1;
    const auto* limit = config->MaxQuests.Find(SourceName(source));
    // A configured value comes back as it is, 0 and negatives included; -1 also stands for a
    // missing config or a source without an entry.
    return limit != nullptr ? *limit : -1;
}

bool QuestGiverManager::IsQuestInProgress(std::string_view questGiverItemId) const
{
    // Only the presence of a record counts: a quest past its threshold is still in progress while
    // its record is held.
    return !questGiverItemId.empty() && Inventory().Get<QuestGiverItemProto>(questGiverItemId) != nullptr;
}

bool QuestGiverManager::IsQuestComplete(std::string_view questGiverItemId) const
{
    const auto* quest = Inventory().Get<QuestGiverItemProto>(questGiverItemId);
    const auto& templates = Core::Singleton<IGmtManager>::Require();
    // The item id doubles as the key of the quest's template. With a threshold of 3, a Progress of
    // 3 is complete and 2 is not.
    const auto& giver = templates.Get<Protos::Gmt::QuestGiverProto>(questGiverItemId);
    // The threshold of the quest template's task: the record's own task reference is not read.
    const auto& task = templates.Get<Protos::Gmt::TaskProto>(giver.RefTaTaskProto);
    return quest != nullptr && quest->Progress >= task.Threshold;
}

bool QuestGiverManager::IsQuestIgnoredOnSlotCount(std::string_view questGiverItemId) const
{
    if (questGiverItemId.empty())
        return false;
    const auto* quest = Inventory().Get<QuestGiverItemProto>(questGiverItemId);
    return quest != nullptr && quest->IgnoreOnSlotCount;
}

} // namespace Ruvadi::State
