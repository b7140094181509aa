/*
 * Builds a fight record from templates and makes a Session from the outcome. The build steps run
 * inside Guard and edit one record in place, each working on what the earlier ones left. Seeding,
 * the record check and a wire round trip follow, and the start request comes after them, so a
 * refused record is not sent.
 */
#include "combat/core/FightAssembly.h"

#include "combat/core/BotData.h"
#include "combat/core/DataProtoBuilder.h"
#include "combat/core/DataProtoBuilderImpl.h"
#include "combat/core/RecordCheck.h"
#include "state/api/IGmtManager.h"
#include "state/rules/CombatStatCalculator.h"

#include <utility>

namespace Ruvadi::Combat::Core
{

namespace
{
namespace G = ::Ruvadi::Protos::Gmt::Combat;
using Ruvadi::Core::ErrorCode;
using Built = Ruvadi::Core::Result<BuiltFight>;
} // namespace

Built FightAssembly::Build(const State::IGmtManager& gmt, const FightRequest& request)
{
    BuiltFight fight;
    BuilderImpl impl(gmt, request.ValueCurves);
    auto done = BuilderImpl::Guard(
        [&]
        {
            fight.Record = gmt.Get<G::CombatCoreDataProto>(request.FightName);
            fight.Constants =
                gmt.Get<G::CombatConstantsProto>(State::Rules::CombatStatCalculator::COMBAT_CONSTANTS_DATA_GMT_ID);
            // The bot's values go in before Enemies reads the record. The lambda returns nothing,
            // so a failed write is thrown to reach Guard and comes back as a failed done.
            if (request.Bot != nullptr)
                if (auto written = request.Bot->UpdateCCODWithValues(fight.Record); !written)
                    throw BuildError(written.Error().Message);
            impl.Enemies(fight.Record, request.ValueCurves.PlayerLevel, fight.Constants, request.Conditions,
                         request.Bot);
            // Placed before StatusEffects and Databases, so they work on the enemies this callback
            // leaves.
            if (request.UpdateEnemyLevel)
                request.UpdateEnemyLevel(fight.Record);
            impl.StatusEffects(fight.Record);
            impl.ConstantsTargets(fight.Constants);
            impl.Databases(fight.Record);
            impl.Player(fight.Record, fight.Constants, request.Characters, request.DamageHistory.health_damage,
                        request.DamageHistory.shield_damage);
        });
    if (!done)
        return Built::Fail(done.Error().Code, done.Error().Message);
    // Replaces any seed from the template, before the record is checked and sent.
    fight.Record.RandomSeed = kStartSeed;
    // The builder's warnings go in first because Check gets the same list; assigned later, they
    // would overwrite what it added.
    fight.Warnings = impl.Warnings();
    fight.Nodes = impl.Nodes();
    if (auto checked = RecordCheck::Check(fight.Record, fight.Constants, &fight.Warnings); !checked)
        return Built::Fail(ErrorCode::InvalidInput, "the built record is refused: " + checked.Error().Message);
    // A record must survive its own wire form: the server and a replay read it back.
    if (const auto back = G::CombatCoreDataProto::ParseFrom(fight.Record.ToByteArray()); !back)
        return Built::Fail(ErrorCode::InvalidInput, "the built record cannot be read back: " +
                                                        std::string(Protocol::DescribeParseError(back.Error())));
    if (request.SendStartCombat)
        if (auto sent = request.SendStartCombat(fight.Record); !sent)
            return Built::Fail(sent.Error().Code, sent.Error().Message);
    // A working copy, since the request is const and its item map must stay unchanged.
    auto owned = request.OwnedItems;
    DataProtoBuilder::GetConsumableByTag(Protos::Gmt::ConsumableEffectTag::CONSUMABLE_IN_COMBAT, owned);
    fight.Consumables = State::Rules::PlayerConsumablesData(owned);
    return fight;
}

std::unique_ptr<Session> FightAssembly::MakeSession(const BuiltFight& fight, SessionRunner::OnLog onLog,
                                                    bool isUnitTest, SessionSettings settings)
{
    // The consumables are passed by address, pointing into the caller's fight.
    return std::make_unique<Session>(fight.Record, fight.Constants, std::move(onLog), &fight.Consumables, isUnitTest,
                                     settings);
}

} // namespace Ruvadi::Combat::Core
