#pragma once
// The fake game server's answers to the player's choices: the quest calls (350 add, 351 remove, 352 claim), the
// reality switch (355: it pays the reality's switch cost box from the world's vault, or is refused without it, and
// leaves its call line "fake game: SWITCH_REALITY {id} -> {status}"), the item consumption (300) and the ability
// loadout (290). Each reads and changes the records of the server's world (the quests held, the current reality, the
// vault, the profile and the heroes) and answers with the records it changes; a scripted status makes the next call
// of a code fail. The server's side of a quest's task is played by CompleteQuestTask, which pushes the finished
// progress of any quest the player holds. Installed on a FakeGameServer by Install; called on the plug-in's thread, so
// it locks.

#include "plugin/fakegame/ScriptableHandlers.h"
#include "protocol/core/EncounterCommon.msg.h"
#include "protocol/core/Rpc.msg.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Ruvadi::Plugin::FakeGame
{

class FakeGameServer;
struct FakeGameData;
struct MutatingAnswer;

class FakeChoiceHandlers : public ScriptableHandlers
{
public:
    static constexpr std::int32_t kUpdateAbilityLoadout = 290;
    static constexpr std::int32_t kConsumeItems = 300;
    static constexpr std::int32_t kAddQuest = 350;
    static constexpr std::int32_t kRemoveQuest = 351;
    static constexpr std::int32_t kClaimQuestReward = 352;
    static constexpr std::int32_t kSwitchReality = 355;

    // Reads the templates of data and answers the six codes on server, which must outlive the handlers (it owns
    // them).
    static std::shared_ptr<FakeChoiceHandlers> Install(FakeGameServer& server, const FakeGameData& data);

    // Sets the held quest's progress to its task's threshold and pushes the changed record, as the server does
    // when the player finishes the task; false, pushing nothing, when the quest is not held.
    bool CompleteQuestTask(std::string_view questId);

    explicit FakeChoiceHandlers(FakeGameServer& server) : m_server(server) {}

private:
    struct Quest
    {
        std::string Task;
        std::string RewardBox;
        bool DisableDelete = false;
        bool IgnoreOnSlotCount = false;
    };

    [[nodiscard]] MutatingAnswer Handle(std::int32_t code, std::string_view request);
    [[nodiscard]] MutatingAnswer AddQuest(std::string_view request);
    [[nodiscard]] MutatingAnswer RemoveQuest(std::string_view request);
    [[nodiscard]] MutatingAnswer ClaimQuest(std::string_view request);
    [[nodiscard]] MutatingAnswer SwitchReality(std::string_view request);
    [[nodiscard]] MutatingAnswer Consume(std::string_view request);
    [[nodiscard]] MutatingAnswer AbilityLoadout(std::string_view request);
    // Whether the player holds as many quests of the source's kind as the quest configuration allows.
    [[nodiscard]] bool SourceFull(const Protos::Common::EncounterSource& source) const;

    FakeGameServer& m_server;
    std::map<std::string, Quest> m_questTemplates;                 // quest giver name to its quest
    std::map<std::string, std::int32_t> m_thresholds;              // task name to its threshold
    std::map<std::string, std::vector<std::string>> m_rewardBoxes; // box name to its serialized item records
    std::map<std::string, std::string> m_realities;                // reality name to its switch's cost box name
    // cost box name to its items (vault item id, count)
    std::map<std::string, std::vector<std::pair<std::string, std::int32_t>>> m_costBoxes;
    std::map<std::string, std::string> m_encounterGivers; // quest giver encounter to its quest giver
    std::map<std::string, std::int32_t> m_questLimits;    // source name ("SPAWN") to its quest limit
};

} // namespace Ruvadi::Plugin::FakeGame
