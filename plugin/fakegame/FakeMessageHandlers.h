#pragma once
// The fake game server's answers to the message calls: consume one (90), delete one (91) and consume several (92).
// Each removes the messages it names from the player's records in the server's world and answers with the delta
// that removes them (ids the world does not hold are passed over); a consume reply carries the awarded items set for
// the messages it removes (none unless a scenario sets them); a scripted status makes the next call of a code fail,
// changing nothing. Installed on a FakeGameServer by Install; called on the plug-in's thread, so it locks.

#include "plugin/fakegame/StatusScript.h"
#include "protocol/core/Rpc.msg.h"
#include "protocol/gamerpc/RewardSystemRpc.msg.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Plugin::FakeGame
{

class FakeGameServer;
struct FakeGameData;
struct MutatingAnswer;

class FakeMessageHandlers
{
public:
    static constexpr std::int32_t kConsumeMessage = 90;
    static constexpr std::int32_t kDeleteMessage = 91;
    static constexpr std::int32_t kConsumeMessages = 92;

    // The quest toast a scenario adds to the player's records: a SimpleTextToast "TOAST_QUEST_COMPLETED" for the
    // task "T1" of the quest giver "QG_T1", due at once, queued before the fixture's own toast. Serialized.
    static constexpr const char* kQuestToastId = "msg_toast_quest";
    [[nodiscard]] static std::string QuestToastRecord();

    // The hero level-up message of the fixture and what a scenario awards for consuming it: 50 "Credits" and one
    // "Medkit", vault items the fixture's templates hold.
    static constexpr const char* kLevelUpMessageId = "msg_hero_level";
    [[nodiscard]] static std::vector<Protos::Rpc::AwardedItemProto> LevelUpRewards();

    // Answers the three codes on server, which must outlive the handlers (it owns them).
    static std::shared_ptr<FakeMessageHandlers> Install(FakeGameServer& server, const FakeGameData& data);

    explicit FakeMessageHandlers(FakeGameServer& server) : m_server(server) {}

    // The next call of code answers status.
    void ScriptStatus(std::int32_t code, Protos::StatusCode status);
    // Consuming messageId while the player holds it awards rewards (replacing what was set for it); a delete, or a
    // consume of a message no longer held, awards nothing.
    void AwardOnConsume(std::string messageId, std::vector<Protos::Rpc::AwardedItemProto> rewards);
    // The ids of the messages the player still holds.
    [[nodiscard]] std::set<std::string> Held() const;

private:
    [[nodiscard]] MutatingAnswer Handle(std::int32_t code, std::string_view request);
    [[nodiscard]] MutatingAnswer Remove(std::int32_t code, const std::vector<std::string>& ids);

    FakeGameServer& m_server;
    mutable std::mutex m_lock;
    std::map<std::string, std::vector<Protos::Rpc::AwardedItemProto>, std::less<>> m_awards;
    StatusScript m_script;
};

} // namespace Ruvadi::Plugin::FakeGame
