#pragma once
// One fight from the templates, in the order the presentation builds it: a copy of the fight template, a bot's
// values, the enemies, the presentation's own enemy-level step, the status effects, the constants' targets, the
// proc and consumable databases, the player's characters with their damage history, the seed, the record check,
// the presentation's start-combat request, and the player's in-combat consumables for the Session. Everything is
// the fight's own copy; a failure anywhere returns the error and no record: no exception of the build leaves it.
// Main thread.
//
//     FightRequest request{.FightName = "Fixture", .Characters = {&avatar}};
//     auto built = FightAssembly::Build(gmt, request);
//     if (built) auto session = FightAssembly::MakeSession(*built, onLog, false);

#include "combat/core/Session.h"
#include "combat/core/ValueCurveData.h"
#include "core/Result.h"
#include "protocol/combat/Combatcore.msg.h"
#include "protocol/combat/CombatcoreConstants.msg.h"
#include "protocol/heroes/VaultItem.msg.h"
#include "protocol/runtime/Map.h"
#include "state/rules/PersistentCombatData.h"
#include "state/rules/PlayerConsumablesData.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::State
{
class IGmtManager;
class IConditionalManager;
} // namespace Ruvadi::State
namespace Ruvadi::State::Rules
{
class ICharacterData;
}

namespace Ruvadi::Combat::Core
{

class BotData;

struct FightRequest
{
    // The fight template's name (without its "CCOD_" prefix).
    std::string FightName;
    // The player's characters in slot order, the avatar first; null entries stay unresolved.
    std::vector<const State::Rules::ICharacterData*> Characters;
    ValueCurveData ValueCurves;
    const State::IConditionalManager* Conditions = nullptr;
    const BotData* Bot = nullptr;
    // The player's lasting damage (the profile's, GetPlayerDamageHistory).
    State::Rules::PersistentCombatData DamageHistory;
    // The player's owned vault items by id; those tagged for use in combat go to the Session.
    Protocol::Map<std::string, Protos::Gmt::VaultItemProto> OwnedItems;
    // The presentation's step after the enemies are resolved (drops enemies that do not spawn, raises levels).
    std::function<void(Protos::Gmt::Combat::CombatCoreDataProto&)> UpdateEnemyLevel;
    // The presentation's start-combat request: a failure stops the build with its error.
    std::function<Ruvadi::Core::Result<void>(const Protos::Gmt::Combat::CombatCoreDataProto&)> SendStartCombat;
};

struct BuiltFight
{
    Protos::Gmt::Combat::CombatCoreDataProto Record;
    Protos::Gmt::Combat::CombatConstantsProto Constants;
    State::Rules::PlayerConsumablesData Consumables;
    // Template errors that did not stop the build, and the record check's warnings.
    std::vector<std::string> Warnings;
    // The filters walked and templates copied (DataProtoBuilder::kMaxBuildNodes bounds them).
    std::int64_t Nodes = 0;
};

struct FightAssembly
{
    // The seed every fight the presentation starts is played with.
    static constexpr std::uint32_t kStartSeed = 25;

    [[nodiscard]] static Ruvadi::Core::Result<BuiltFight> Build(const State::IGmtManager& gmt,
                                                                const FightRequest& request);
    [[nodiscard]] static std::unique_ptr<Session> MakeSession(const BuiltFight& fight, SessionRunner::OnLog onLog,
                                                              bool isUnitTest, SessionSettings settings = {});
};

} // namespace Ruvadi::Combat::Core
