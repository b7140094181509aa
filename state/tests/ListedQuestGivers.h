#pragma once
// A quest giver manager for screen tests: the player's quests as the test lists them (none by default); the
// requests are not answered (the screens that use it make none).

#include "state/api/IQuestGiverManager.h"

#include <string_view>
#include <vector>

namespace Ruvadi::State::Testing
{

class ListedQuests final : public IQuestGiverManager
{
public:
    [[nodiscard]] std::vector<Protos::Inventory::QuestGiverItemProto> GetAllQuestGiverItemProtos() const override
    {
        return Quests;
    }
    void AddQuestGiverToPlayer(std::string_view, const Protos::Common::EncounterSource&, AddSuccess, Failure) override
    {
    }
    void RemoveQuestGiverFromPlayer(std::string_view, RemoveSuccess, Failure) override {}
    void ClaimQuestReward(std::string_view, ClaimSuccess, Failure) override {}
    [[nodiscard]] bool HasReachedMaxQuests(const Protos::Common::EncounterSource&) const override { return false; }
    [[nodiscard]] bool HasReachedMaxQuests(SourceKind) const override { return false; }
    [[nodiscard]] int GetMaxQuestsOfSource(SourceKind) const override { return -1; }
    [[nodiscard]] bool IsQuestInProgress(std::string_view) const override { return false; }
    [[nodiscard]] bool IsQuestComplete(std::string_view) const override { return false; }
    [[nodiscard]] bool IsQuestIgnoredOnSlotCount(std::string_view) const override { return false; }

    std::vector<Protos::Inventory::QuestGiverItemProto> Quests;
};

} // namespace Ruvadi::State::Testing
