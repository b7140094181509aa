/*
 * Takes one quest through the quest giver manager: adds it, has the scenario complete its task,
 * waits until the manager calls it complete and claims the reward. Begin is entered from
 * LateUpdate after the landing; from then on replies and quest records carry the work, and m_step
 * tells which is awaited. The reply callbacks hold a weak m_alive beside this and do nothing once
 * it has expired. Failures finish through End, while a successful claim sets its own outcome.
 */
#include "roads/activities/QuestRoad.h"

#include "app/common/AppLog.h"
#include "core/Singleton.h"
#include "core/Utf8.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "protocol/gamerpc/QuestGiverRpc.msg.h"
#include "protocol/gmt/Task.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"
#include "protocol/runtime/EnumNames.h"
#include "protocol/world/Questgiver.msg.h"
#include "roads/base/IScenarioServer.h"
#include "roads/base/KnownNames.h"
#include "roads/base/RewardsLine.h"
#include "state/api/IGmtManager.h"
#include "state/api/IQuestGiverManager.h"
#include "state/api/StateChannels.h"

namespace Ruvadi::App
{
namespace
{

constexpr const char* kObjectName = "[quest-road]";
using Protos::Inventory::QuestGiverItemProto;
using SourceKind = State::IQuestGiverManager::SourceKind;

// The task's threshold of the quest template, or nothing when a template is missing.
std::optional<int> Threshold(std::string_view quest)
{
    // Two lookups: the quest giver's template names the task's template, and that one holds the
    // threshold.
    const auto& templates = Core::Singleton<State::IGmtManager>::Require();
    const auto* giver = templates.TryGet<Protos::Gmt::QuestGiverProto>(quest);
    const auto* task = giver != nullptr ? templates.TryGet<Protos::Gmt::TaskProto>(giver->RefTaTaskProto) : nullptr;
    return task != nullptr ? std::optional<int>(task->Threshold) : std::nullopt;
}

} // namespace

void QuestRoad::Attach(Engine::Runtime& runtime, const AppOptions& options, IScenarioServer* scenario)
{
    if (options.Quest.empty())
        return;
    auto& road = runtime.CreateObject(kObjectName, &runtime.PersistentScene()).AddComponent<QuestRoad>();
    road.m_quest = options.Quest;
    road.m_scenario = scenario;
}

std::string QuestRoad::RewardsText(const Protos::Rpc::ClaimQuestGiverRewardResponseProto& reply)
{
    std::string text;
    for (const auto& reward : reply.Rewards)
    {
        const auto& item = reward.Item.Get();
        std::string one;
        // A vault item prints as its id and quantity, as in "A x3"; any other kind prints only the
        // name of its type.
        if (item.TypeCase() == Protos::Inventory::RuvadiInventoryItemProto::TypeOneofCase::PlayerVaultItem)
            one = item.PlayerVaultItem().RefViId + " x" + std::to_string(item.PlayerVaultItem().Quantity);
        else
            one = std::string(Protocol::EnumName(item.TypeCase()));
        text += (text.empty() ? "" : ", ") + one;
    }
    return text.empty() ? "none" : text;
}

void QuestRoad::LateUpdate()
{
    if (!Finished() && m_step == Step::WaitForLanding && Landed())
        Begin();
}

void QuestRoad::Begin()
{
    auto* quests = Core::Singleton<State::IQuestGiverManager>::Get(); // none in a boot without the game's managers
    if (quests == nullptr)
    {
        End(Outcome::NoQuestGivers, "no quest giver manager");
        return;
    }
    Protos::Common::EncounterSource source;
    // Selects the spawn case of the source, which both the limit check and the add below use.
    source.MutableSpawn();
    int held = 0;
    // Counts for the printed line only; HasReachedMaxQuests decides. Of three spawn quests, one of
    // them with IgnoreOnSlotCount, held is 2.
    for (const auto& quest : quests->GetAllQuestGiverItemProtos())
        held += !quest.IgnoreOnSlotCount && quest.Source.Get().SourceTypeCase() == SourceKind::Spawn ? 1 : 0;
    AppLog().Info("quest {0}: limit {1} of {2}", Core::Echo(m_quest), held,
                  quests->GetMaxQuestsOfSource(SourceKind::Spawn));
    // The manager refuses nothing itself: the road asks first, as the quest screens do.
    if (quests->HasReachedMaxQuests(source))
    {
        End(Outcome::LimitReached, "limit reached");
        return;
    }
    // Subscribed before the add, so the road already listens when the task is completed in the
    // add's reply.
    m_records = State::StateChannels::SubscribeRecords<QuestGiverItemProto>(
        [this](const QuestGiverItemProto& record) { OnQuestRecord(record.Id, record.Progress); });
    // Set before the call, since a reply given from within it would otherwise have its own step
    // overwritten.
    m_step = Step::WaitForAdd;
    const std::weak_ptr<bool> alive = m_alive;
    quests->AddQuestGiverToPlayer(
        m_quest, source,
        [this, alive](const Protos::Rpc::AddQuestGiverTaskResponseProto&)
        {
            if (alive.expired())
                return;
            AppLog().Info("quest {0}: added", Core::Echo(m_quest));
            // Set before CompleteQuestTask, because OnQuestRecord passes over records in any other
            // step. Without a scenario nothing is completed here, and the road waits for a record.
            m_step = Step::WaitForProgress;
            if (m_scenario != nullptr && !m_scenario->CompleteQuestTask(m_quest))
            {
                End(Outcome::NotOnServer, "the server holds no such quest");
            }
        },
        [this, alive]
        {
            if (alive.expired())
                return;
            // A name the templates do not hold: the step offers those they do.
            using Protos::Gmt::QuestGiverProto;
            const auto* templates = Core::Singleton<State::IGmtManager>::Get(); // gone at shutdown: no names
            // A quest the templates do hold failed for some other reason, so it gets no list of
            // names.
            End(Outcome::AddFailed, "add failed",
                templates != nullptr && templates->TryGet<QuestGiverProto>(m_quest) == nullptr
                    ? KnownNames("quest givers", templates->NamesOf<QuestGiverProto>())
                    : std::string());
        });
}

void QuestRoad::End(Outcome outcome, std::string_view why, std::string_view choices)
{
    m_outcome = outcome;
    // Every end but the claim leaves the quest asked for unplayed.
    FinishWithLine(std::string("quest ") + Core::Echo(m_quest) + ": " + std::string(why), choices);
}

void QuestRoad::OnQuestRecord(std::string_view id, int progress)
{
    if (Finished() || m_step != Step::WaitForProgress || id != m_quest)
        return;
    const auto threshold = Threshold(m_quest);
    AppLog().Info("quest {0}: progress {1} of {2}", Core::Echo(m_quest), progress,
                  threshold ? std::to_string(*threshold) : std::string("?"));
    // The manager decides whether the quest is complete. The threshold only fills the line above,
    // as "3 of 5", or "3 of ?" when a template is missing.
    if (!Core::Singleton<State::IQuestGiverManager>::Require().IsQuestComplete(m_quest))
        return;
    AppLog().Info("quest {0}: complete", Core::Echo(m_quest));
    Claim();
}

void QuestRoad::Claim()
{
    // Moved on before the claim is sent, so a further record of this quest cannot start a second
    // claim.
    m_step = Step::WaitForClaim;
    const std::weak_ptr<bool> alive = m_alive;
    Core::Singleton<State::IQuestGiverManager>::Require().ClaimQuestReward(
        m_quest,
        [this, alive](const Protos::Rpc::ClaimQuestGiverRewardResponseProto& reply, const std::string& id)
        {
            if (alive.expired())
                return;
            AppLog().Info("quest {0}: claimed, rewards {1}", id, RewardsText(reply));
            AppLog().Info("{0}", RewardsLine::Of(reply.Rewards));
            m_records.Dispose();
            m_outcome = Outcome::Claimed;
            Finish();
        },
        [this, alive]
        {
            if (alive.expired())
                return;
            m_records.Dispose();
            End(Outcome::ClaimFailed, "claim failed");
        });
}

} // namespace Ruvadi::App
