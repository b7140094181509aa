/*
 * Computes a numeric expression by walking its tree: Walk picks the branch for a node's kind, the
 * arithmetic helpers call Walk again for their operands, and the leaves read a constant, the
 * provider or the player's managers. Evaluate is the entry point and turns an ExpressionException
 * thrown at any depth into an error result, so a failing operand fails the whole expression. The
 * managers are looked up through their singletons during evaluation and must be installed by then.
 * Nothing is cached between calls, so each evaluation reads the state anew.
 */
#include "state/rules/NumExpressionManager.h"

#include "core/Singleton.h"
#include "protocol/combat/CombatcoreCharacter.msg.h"
#include "protocol/combat/CombatcoreConstants.msg.h"
#include "protocol/gmt/NumExpression.msg.h"
#include "protocol/inventory/AccountRecords.h"
#include "protocol/inventory/PlayerVaultItem.msg.h"
#include "protocol/runtime/EnumNames.h"
#include "state/api/IExpressionVariableProvider.h"
#include "state/api/IGmtManager.h"
#include "state/api/IInventoryManager.h"
#include "state/api/IPlayerManager.h"
#include "state/api/IRosterManager.h"
#include "state/rules/CombatStatCalculator.h"
#include "state/rules/ExpressionException.h"
#include "state/rules/GeneralCombatCharacterData.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

namespace Ruvadi::State::Rules
{
namespace
{

namespace Gmt = Protos::Gmt;
namespace Combat = Protos::Gmt::Combat;
using Kind = Gmt::NumExpressionProto::TypeOneofCase;

const IRosterManager& Roster()
{
    return Core::Singleton<IRosterManager>::Require();
}

const IInventoryManager& Inventory()
{
    return Core::Singleton<IInventoryManager>::Require();
}

const IGmtManager& Templates()
{
    return Core::Singleton<IGmtManager>::Require();
}

// Turns a generic character id into a concrete one with the provider's help; the roster lookups
// below take the resolved id.
std::string Key(std::string_view characterId, const IExpressionVariableProvider* provider)
{
    return Roster().ResolveGenericCharacterId(characterId, provider);
}

// The id of a version entry: an inline version's name, else the version it refers to.
std::string VersionId(const Combat::VersioningWrapper& entry)
{
    if (entry.TypeCase() == Combat::VersioningWrapper::TypeOneofCase::CharVersion)
        return entry.CharVersion().Name;
    return entry.RefCcocvVersion();
}

// What is left of a total after the damage the record holds, never below 0; 64-bit, so no record overflows it.
std::int64_t Remaining(int total, std::int32_t damage)
{
    // A total of 1000 with 1200 damage gives 0, and with 300 damage gives 700.
    return std::max<std::int64_t>(0, static_cast<std::int64_t>(total) - damage);
}

} // namespace

void NumExpressionManager::Create()
{
    Core::Singleton<INumExpressionManager>::Set(std::make_shared<NumExpressionManager>());
}

Core::Result<double> NumExpressionManager::Evaluate(const Gmt::NumExpressionProto& expression,
                                                    const IExpressionVariableProvider* provider) const
{
    return CatchEvaluationError<double>([&] { return Walk(expression, provider); });
}

double NumExpressionManager::Walk(const Gmt::NumExpressionProto& expression,
                                  const IExpressionVariableProvider* provider) const
{
    switch (expression.TypeCase())
    {
    case Kind::Add:
        return EvaluateAdd(expression.Add(), provider);
    case Kind::Sub:
        return EvaluateSub(expression.Sub(), provider);
    case Kind::Mul:
        return EvaluateMul(expression.Mul(), provider);
    case Kind::Div:
        return EvaluateDiv(expression.Div(), provider);
    case Kind::Neg:
        return -Walk(expression.Neg().NumExpr.Get(), provider);
    case Kind::Variable:
        // A template that names a variable is evaluated by a caller that gives one; without it there is no value.
        if (provider == nullptr)
            throw ExpressionException("Variable " + expression.Variable() + " needs a variable provider.");
        return provider->GetDoubleValue(expression.Variable());
    case Kind::CharSkillRating:
    {
        const auto& rating = expression.CharSkillRating();
        const auto key = Key(rating.RefCiCharacterId, provider);
        // With the override set, the rating is read at level 1, whatever level the player's
        // character has.
        const int level = rating.OverrideCharacterLevel ? 1 : Roster().GetPlayerCharacterLevel(key, nullptr);
        return Roster().GetSkillRatingForCharacter(key, level, rating.SetType, rating.Skill);
    }
    case Kind::CharSkillPower:
    {
        const auto& power = expression.CharSkillPower();
        return Roster().GetSkillPowerForCharacter(Key(power.RefCiCharacterId, provider), power.SetType, power.Skill);
    }
    case Kind::Value:
        return expression.Value();
    case Kind::VaultItem:
    {
        const auto* item = Inventory().Get<Protos::Inventory::PlayerVaultItem>(expression.VaultItem().RefViVaultItemId);
        // An item the player does not hold counts as a quantity of 0, not as an error.
        return item != nullptr ? item->Quantity : 0;
    }
    case Kind::Entitlement:
        return Protos::Inventory::EntitlementExpressionValue(
            Inventory().Get<Protos::Inventory::PlayerEntitlement>(expression.Entitlement().RefEnEntitlementId));
    case Kind::CharRarity:
        return static_cast<double>(
            Roster().GetCharacterRarity(Key(expression.CharRarity().RefCiCharacterId, provider)));
    case Kind::CharRarityValue:
        // The rarity written in the expression, as its enum number, which puts it on the same
        // scale as the CharRarity result.
        return static_cast<double>(expression.CharRarityValue().Rarity);
    case Kind::CharacterLevel:
    {
        const auto& id = expression.CharacterLevel().RefCiCharacterId;
        // The avatar's level is the player's own level and comes from the player manager. The test
        // is on the id as written, before any generic id is resolved.
        if (id == IRosterManager::AVATAR_NAME)
            return Core::Singleton<IPlayerManager>::Require().PlayerLevel();
        return Roster().GetPlayerCharacterLevel(Key(id, provider), nullptr);
    }
    case Kind::PlayerHealth:
        return EvaluatePlayerHealth(expression.PlayerHealth());
    default:
        // Thrown rather than answered with 0, so a node of an unhandled kind cannot pass for a
        // real value.
        throw ExpressionException("Invalid Expression type: " + std::string(Protocol::EnumName(expression.TypeCase())));
    }
}

double NumExpressionManager::EvaluateAdd(const Gmt::AddNumExpr& add, const IExpressionVariableProvider* provider) const
{
    // No operands give 0.
    double sum = 0;
    for (const auto& member : add.NumExpr)
        sum += Walk(member, provider);
    return sum;
}

double NumExpressionManager::EvaluateSub(const Gmt::SubNumExpr& sub, const IExpressionVariableProvider* provider) const
{
    // Guards front() on an empty list.
    if (sub.NumExpr.empty())
        return 0;
    double value = Walk(sub.NumExpr.front(), provider);
    // The first operand is the one subtracted from: 10, 3, 2 gives 5, and a single operand is
    // returned unchanged.
    for (std::size_t i = 1; i < sub.NumExpr.size(); ++i)
        value -= Walk(sub.NumExpr[i], provider);
    return value;
}

double NumExpressionManager::EvaluateMul(const Gmt::MulNumExpr& mul, const IExpressionVariableProvider* provider) const
{
    // Starts at 1, so an empty product is 1, while an empty sum, difference or quotient is 0.
    double product = 1;
    for (const auto& member : mul.NumExpr)
        product *= Walk(member, provider);
    return product;
}

double NumExpressionManager::EvaluateDiv(const Gmt::DivNumExpr& div, const IExpressionVariableProvider* provider) const
{
    if (div.NumExpr.empty())
        return 0;
    // A zero divisor gives an infinity or NaN by the rules of floating-point arithmetic; the comparison that reads
    // the value decides what it means.
    double value = Walk(div.NumExpr.front(), provider);
    // Divides from left to right: 100, 5, 2 gives 10.
    for (std::size_t i = 1; i < div.NumExpr.size(); ++i)
        value /= Walk(div.NumExpr[i], provider);
    return value;
}

// Works out the player's remaining health from the avatar's template, the player level and the
// recorded damage, either as a flat number or as a percentage of the total. Shields count only
// when the expression asks for them.
double NumExpressionManager::EvaluatePlayerHealth(const Gmt::PlayerHealth& health)
{
    const auto& templates = Templates();
    const auto& constants =
        templates.Get<Combat::CombatConstantsProto>(CombatStatCalculator::COMBAT_CONSTANTS_DATA_GMT_ID);
    const auto* avatar = templates.TryGet<Combat::CharacterProto>(IRosterManager::AVATAR_NAME);
    if (avatar == nullptr)
        return 0;
    const int level = Core::Singleton<IPlayerManager>::Require().PlayerLevel();
    // Made only to feed the stat formulas: it carries no consumables, no chosen abilities and no
    // attributes, so the totals contain no boost from equipped consumables.
    const GeneralCombatCharacterData data(std::string(IRosterManager::AVATAR_NAME), level, std::nullopt, "", "");
    // Without a first version that holds an avatar part the player has no health figure: like a missing avatar.
    const auto* version =
        avatar->Version.empty()
            ? nullptr
            : templates.TryGet<Combat::CombatCoreCharacterVersion>(VersionId(avatar->Version.front()));
    // The kind of version is checked before Avatar() is read below. Only the avatar's first
    // version is considered, even if it lists more.
    if (version == nullptr ||
        version->OneofVersionCase() != Combat::CombatCoreCharacterVersion::OneofVersionOneofCase::Avatar)
        return 0;
    const auto& avatarVersion = version->Avatar();
    const auto damage = CombatStatCalculator::GetPlayerDamageHistory(Inventory());
    std::int64_t total = CombatStatCalculator::GetTotalHealth(constants, level, &data, avatarVersion.HpMod);
    std::int64_t remaining = Remaining(static_cast<int>(total), damage.health_damage);
    if (health.IncludeShields)
    {
        const int shields = CombatStatCalculator::GetTotalShields(constants, level, &data, avatarVersion.ShieldMod);
        // Health and shields are floored at 0 separately, so excess damage to one does not eat
        // into the other: health 100 with 150 damage and shields 50 with 10 damage leave 0 + 40 =
        // 40.
        remaining += Remaining(shields, damage.shield_damage);
        // The total grows as well, so the percentage is measured against health and shields
        // together: 40 left of 150 is about 26.7.
        total += shields;
    }
    // The flat form returns before the check on the total, since it divides by nothing.
    if (health.UseFlatNumber)
        return static_cast<double>(remaining);
    // A total of 0 has no share to show: 0, not the NaN or infinity of a division by it.
    if (total <= 0)
        return 0;
    // The share is computed in single precision, as the fight shows it.
    const float percent = static_cast<float>(remaining) * 100.0F / static_cast<float>(total);
    // The scale is 0 to 100 rather than 0 to 1, and the value is not rounded to a whole number:
    // 300 left of 400 gives 75.
    return static_cast<double>(percent);
}

} // namespace Ruvadi::State::Rules
