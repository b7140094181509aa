#pragma once
// The fake game server's answers to the hero calls: the character loadout (292), the developer inventory change,
// unlock and level requests (9001, 9004, 9005). Each answers with the records it
// changes, kept from one call to the next; a scripted status makes the next call of a code fail. Installed on a
// FakeGameServer by Install; called on the plug-in's thread, so it locks.

#include "plugin/fakegame/ScriptableHandlers.h"
#include "protocol/core/Rpc.msg.h"

#include <cstdint>
#include <map>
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

    // Starts from the new player's records of data and answers the four codes on server.
    static std::shared_ptr<FakeHeroHandlers> Install(FakeGameServer& server, const FakeGameData& data);

private:
    [[nodiscard]] MutatingAnswer Handle(std::int32_t code, std::string_view request);
    [[nodiscard]] MutatingAnswer Loadout(std::string_view request);
    [[nodiscard]] MutatingAnswer ChangeInventory(std::string_view request);
    [[nodiscard]] MutatingAnswer Unlock(std::string_view request);
    [[nodiscard]] MutatingAnswer SetLevel(std::string_view request);

    std::shared_ptr<std::string> m_profile;      // the server's one profile record (FakeGameServer::SharedProfile)
    std::map<std::string, std::string> m_heroes; // key to serialized hero record
};

} // namespace Ruvadi::Plugin::FakeGame
