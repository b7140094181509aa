#pragma once
// The fake game server's answers to the allowance calls for the free-key tracker "FreeKeysTimeConfig": the tracker
// update (851, and 850 for all trackers) and the collection (853, and 852 for all trackers). The update starts a
// tracker that has no reset time yet, and once the reset time has passed accrues one key and moves the reset time a key
// interval past now; the collection moves the keys waiting into the vault item "Key_Briefcase_Default", held in the
// server's world's vault. Each answer carries the changed records as the server's delta. By script the next call of a
// code fails with a status, the next collection moves only part of the keys waiting
// (SUCCESS_ALLOWANCE_PARTIALLY_COLLECTED), and the next update answers success with the reset time left in the past.
// Installed on a FakeGameServer by Install; called on the plug-in's thread, so it locks.

#include "plugin/fakegame/StatusScript.h"
#include "protocol/core/Rpc.msg.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Ruvadi::Plugin::FakeGame
{

class FakeGameServer;
class FakeWorld;
struct FakeGameData;
struct MutatingAnswer;

class FakeAllowanceHandlers
{
public:
    static constexpr std::int32_t kUpdateAll = 850;
    static constexpr std::int32_t kUpdateTracker = 851;
    static constexpr std::int32_t kCollectAll = 852;
    static constexpr std::int32_t kCollect = 853;
    static constexpr std::string_view kTrackerId = "FreeKeysTimeConfig";
    static constexpr std::string_view kKeyItemId = "Key_Briefcase_Default";
    // The time one free key takes to accrue.
    static constexpr std::int64_t kKeyIntervalMillis = 3LL * 60 * 60 * 1000;

    // Answers the four codes on server over the tracker record and the keys of the server's world.
    static std::shared_ptr<FakeAllowanceHandlers> Install(FakeGameServer& server, const FakeGameData& data);

    // The server's clock, Unix milliseconds (the system clock unless set).
    void SetClock(std::function<std::int64_t()> nowMillis);
    // The next call of code answers status, changing nothing.
    void ScriptStatus(std::int32_t code, Protos::StatusCode status);
    // The next collection moves at most quantity keys and, when some stay waiting, answers
    // SUCCESS_ALLOWANCE_PARTIALLY_COLLECTED.
    void ScriptPartialCollection(std::int32_t quantity);
    // The next update answers SUCCESS with the reset time set a second before now.
    void ScriptStaleReset();

    [[nodiscard]] std::int32_t KeysHeld() const;
    [[nodiscard]] std::int32_t KeysWaiting() const;
    [[nodiscard]] std::int64_t ResetTimeMillis() const;

    explicit FakeAllowanceHandlers(std::shared_ptr<FakeWorld> world) : m_world(std::move(world)) {}

private:
    [[nodiscard]] MutatingAnswer Handle(std::int32_t code, std::string_view request);
    [[nodiscard]] MutatingAnswer Update(std::int32_t code, std::string_view request);
    [[nodiscard]] MutatingAnswer Collect(std::int32_t code, std::string_view request);
    // The free-key tracker as the world holds it: keys waiting and the reset time (Unix milliseconds, 0 before the
    // first update); none when the player has no such tracker.
    struct Tracker
    {
        std::int32_t Waiting = 0;
        std::int64_t ResetTime = 0;
    };
    [[nodiscard]] std::optional<Tracker> HeldTracker() const;
    // Puts the tracker in the world and answers its record.
    std::string Keep(const Tracker& tracker);

    mutable std::mutex m_lock;
    std::shared_ptr<FakeWorld> m_world; // the tracker and the keys held
    std::function<std::int64_t()> m_now;
    std::optional<std::int32_t> m_partial;
    bool m_staleReset = false;
    StatusScript m_script;
};

} // namespace Ruvadi::Plugin::FakeGame
