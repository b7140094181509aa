#pragma once
// The fake game server's answers to the hero calls: the character loadout (292), the developer inventory change,
// unlock and level requests (9001, 9004, 9005). Each reads the heroes and the profile of the server's world and
// answers with the records it changes there; a scripted status makes the next call of a code fail. Installed on a
// FakeGameServer by Install; called on the plug-in's thread, so it locks.

#include "plugin/fakegame/ScriptableHandlers.h"
#include "protocol/core/Rpc.msg.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Plugin::FakeGame
{

class FakeGameServer;
struct FakeGameData;
struct MutatingAnswer;

class FakeHeroHandlers : public ScriptableHandlers
{
public:
    static constexpr std::int32_t kUpdateLoadout = 292;
    static constexpr std::int32_t kDevChangeInventory = 9001;
    static constexpr std::int32_t kDevUnlock = 9004;
    static constexpr std::int32_t kDevSetLevel = 9005;

    // Answers the four codes on server, which must outlive the handlers (it owns them).
    static std::shared_ptr<FakeHeroHandlers> Install(FakeGameServer& server, const FakeGameData& data);

    explicit FakeHeroHandlers(FakeGameServer& server) : m_server(server) {}

private:
    [[nodiscard]] MutatingAnswer Handle(std::int32_t code, std::string_view request);
    [[nodiscard]] MutatingAnswer Loadout(std::string_view request);
    [[nodiscard]] MutatingAnswer ChangeInventory(std::string_view request);
    [[nodiscard]] MutatingAnswer Unlock(std::string_view request);
    [[nodiscard]] MutatingAnswer SetLevel(std::string_view request);

    FakeGameServer& m_server;
};

} // namespace Ruvadi::Plugin::FakeGame
