#pragma once
// The one IQuestGiverManager: sends the add, remove and claim requests and answers the limit and quest questions
// from the inventory and templates at the time of the call; it holds no state and refuses nothing itself. System
// "quest_giver_manager" (after "ui_manager" and "inventory_manager"), up at once; installed as
// Singleton<IQuestGiverManager>. Main thread only.

#include "core/ISystem.h"
#include "state/api/IQuestGiverManager.h"

#include <string>

namespace Ruvadi::State
{

class QuestGiverManager final : public IQuestGiverManager, public Core::ISystem
{
public:
    QuestGiverManager();
    QuestGiverManager(const QuestGiverManager&) = delete;
    QuestGiverManager& operator=(const QuestGiverManager&) = delete;

    static void Create();

    // The name a source's limit is kept under: the kind's name in capitals ("FACTIONBASE"), "NONE" for no source.
    [[nodiscard]] static std::string SourceName(SourceKind kind);

    [[nodiscard]] std::vector<Protos::Inventory::QuestGiverItemProto> GetAllQuestGiverItemProtos() const override;
    void AddQuestGiverToPlayer(std::string_view encounterId, const Protos::Common::EncounterSource& source,
                               AddSuccess onSuccess, Failure onFailure) override;
    void RemoveQuestGiverFromPlayer(std::string_view questGiverItemId, RemoveSuccess onSuccess,
                                    Failure onFailure) override;
    void ClaimQuestReward(std::string_view questGiverItemId, ClaimSuccess onSuccess, Failure onFailure) override;
    [[nodiscard]] bool HasReachedMaxQuests(const Protos::Common::EncounterSource& source) const override;
    [[nodiscard]] bool HasReachedMaxQuests(SourceKind sourceType) const override;
    [[nodiscard]] int GetMaxQuestsOfSource(SourceKind source) const override;
    [[nodiscard]] bool IsQuestInProgress(std::string_view questGiverItemId) const override;
    [[nodiscard]] bool IsQuestComplete(std::string_view questGiverItemId) const override;
    [[nodiscard]] bool IsQuestIgnoredOnSlotCount(std::string_view questGiverItemId) const override;

    Core::RepeatCall Startup(float deltaTime) override;
    Core::RepeatCall Shutdown(float deltaTime) override;
    void AfterStartup() override {}
    void BeforeShutdown() override {}
};

} // namespace Ruvadi::State
