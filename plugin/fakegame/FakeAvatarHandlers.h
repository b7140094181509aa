#pragma once
// The fake game server's answers to the avatar calls: the look's save (500) stores the look and the portrait's byte
// count and answers with the player's new profile record (key "true") in the delta; the alias (502) is stored the
// same way; the active preset (504) takes the preset's parts into the look and answers the preset (a slot never
// saved answers an empty preset and keeps the look; one past kMaxPresets fails with ERR); a preset's save (505)
// stores the slot (at most kMaxPresets); the developer unlock
// (9027) adds a record for every avatar collectable template the player does not own yet. By script the next call
// of a code fails with a status, changing nothing, or calls go unanswered (they fail in transport). Installed on a
// FakeGameServer by Install; called on the plug-in's thread, so it locks.

#include "plugin/fakegame/StatusScript.h"
#include "protocol/core/Rpc.msg.h"

#include <cstddef>
#include <cstdint>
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

class FakeAvatarHandlers
{
public:
    static constexpr std::int32_t kUpdateAvatar = 500;
    static constexpr std::int32_t kSetAlias = 502;
    static constexpr std::int32_t kSetPresetIndex = 504;
    static constexpr std::int32_t kUpdatePreset = 505;
    static constexpr std::int32_t kDevUnlockAllCollectables = 9027;
    static constexpr std::uint32_t kMaxPresets = 8;

    static std::shared_ptr<FakeAvatarHandlers> Install(FakeGameServer& server, const FakeGameData& data);

    // The next call of code answers status, changing nothing.
    void ScriptStatus(std::int32_t code, Protos::StatusCode status);
    // While unanswered, every call of code fails in transport and changes nothing.
    void SetUnanswered(std::int32_t code, bool unanswered);

    // The serialized profile record the server holds now.
    [[nodiscard]] std::string Profile() const;
    // The byte count of the last saved portrait (0 without one).
    [[nodiscard]] std::size_t PortraitBytes() const;
    [[nodiscard]] std::int32_t Answered(std::int32_t code) const;

    explicit FakeAvatarHandlers(FakeGameServer& server) : m_server(server) {}

private:
    [[nodiscard]] MutatingAnswer Handle(std::int32_t code, std::string_view request);
    [[nodiscard]] MutatingAnswer UpdateAvatar(std::string_view request);
    [[nodiscard]] MutatingAnswer SetAlias(std::string_view request);
    [[nodiscard]] MutatingAnswer SetPresetIndex(std::string_view request);
    [[nodiscard]] MutatingAnswer UpdatePreset(std::string_view request);
    [[nodiscard]] MutatingAnswer UnlockAll();

    FakeGameServer& m_server;
    mutable std::mutex m_lock;
    std::size_t m_portraitBytes = 0;
    std::vector<std::string> m_collectables; // every avatar collectable template's short id
    std::vector<std::int32_t> m_answered;
    StatusScript m_script;
};

} // namespace Ruvadi::Plugin::FakeGame
