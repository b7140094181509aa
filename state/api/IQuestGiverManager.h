#pragma once
// The player's quests from quest givers: the three requests that add, remove and claim them, whether the player
// holds as many quests of a source as the quest configuration allows, and the state of one quest. The quest
// records change only through the replies' inventory deltas. Installed at boot as Singleton<IQuestGiverManager>;
// main thread only.
//
//     auto& quests = Singleton<IQuestGiverManager>::Require();
//     if (!quests.HasReachedMaxQuests(source))
//         quests.AddQuestGiverToPlayer("FixtureQuest", source, [](const auto& reply) { ... }, [] { ... });

#include "protocol/core/EncounterCommon.msg.h"
#include "protocol/inventory/QuestGiverItem.msg.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Protos::Rpc
{
class AddQuestGiverTaskResponseProto;
class RemoveQuestGiverTaskResponseProto;
class ClaimQuestGiverRewardResponseProto;
} // namespace Ruvadi::Protos::Rpc

namespace Ruvadi::State
{

class IQuestGiverManager
{
public:
    using SourceKind = Protos::Common::EncounterSource::SourceTypeOneofCase;
    using Failure = std::function<void()>;
    using AddSuccess = std::function<void(const Protos::Rpc::AddQuestGiverTaskResponseProto&)>;
    using RemoveSuccess =
        std::function<void(const Protos::Rpc::RemoveQuestGiverTaskResponseProto&, const std::string&)>;
    using ClaimSuccess =
        std::function<void(const Protos::Rpc::ClaimQuestGiverRewardResponseProto&, const std::string&)>;

    // The template that holds the limits per source.
    static constexpr std::string_view QuestConfigId = "QuestConfigValues";

    virtual ~IQuestGiverManager() = default;

    [[nodiscard]] virtual std::vector<Protos::Inventory::QuestGiverItemProto> GetAllQuestGiverItemProtos() const = 0;
    // Reports only through the callbacks (either may be empty); status 1 is success.
    virtual void AddQuestGiverToPlayer(std::string_view encounterId, const Protos::Common::EncounterSource& source,
                                       AddSuccess onSuccess, Failure onFailure) = 0;
    virtual void RemoveQuestGiverFromPlayer(std::string_view questGiverItemId, RemoveSuccess onSuccess,
                                            Failure onFailure) = 0;
    virtual void ClaimQuestReward(std::string_view questGiverItemId, ClaimSuccess onSuccess, Failure onFailure) = 0;
    [[nodiscard]] virtual bool HasReachedMaxQuests(const Protos::Common::EncounterSource& source) const = 0;
    [[nodiscard]] virtual bool HasReachedMaxQuests(SourceKind sourceType) const = 0;
    // The limit stored for the source, -1 when none is.
    [[nodiscard]] virtual int GetMaxQuestsOfSource(SourceKind source) const = 0;
    [[nodiscard]] virtual bool IsQuestInProgress(std::string_view questGiverItemId) const = 0;
    // Throws StateNotFoundError when the quest's template or its task is missing.
    [[nodiscard]] virtual bool IsQuestComplete(std::string_view questGiverItemId) const = 0;
    [[nodiscard]] virtual bool IsQuestIgnoredOnSlotCount(std::string_view questGiverItemId) const = 0;
};

} // namespace Ruvadi::State
