/*
 * Turns two template lookups and one total-health calculation into a yes-or-no answer. Both
 * lookups come before the arithmetic, because the total needs the constants as well as the
 * avatar's HpMod; a missing one ends the call as NotFound. What remains is a comparison of the
 * required share of health with the health left, and nothing is kept between calls.
 */
#include "combat/core/CombatHealthCheck.h"

#include "protocol/combat/CombatcoreCharacter.msg.h"
#include "protocol/combat/CombatcoreConstants.msg.h"
#include "state/api/IGmtManager.h"
#include "state/rules/CombatStatCalculator.h"

#include <exception>
#include <string>

namespace Ruvadi::Combat::Core
{

Ruvadi::Core::Result<bool> CombatHealthCheck::CanBeginCombat(const State::IGmtManager& gmt, int playerLevel,
                                                             const State::Rules::ICharacterData* characterData,
                                                             int healthDamage)
{
    namespace G = ::Ruvadi::Protos::Gmt::Combat;
    using R = Ruvadi::Core::Result<bool>;
    using Ruvadi::Core::ErrorCode;
    try
    {
        const auto* constants =
            gmt.TryGet<G::CombatConstantsProto>(State::Rules::CombatStatCalculator::COMBAT_CONSTANTS_DATA_GMT_ID);
        if (constants == nullptr)
            return R::Fail(ErrorCode::NotFound, std::string("Could not find CombatConstantsProto with id ") +
                                                    State::Rules::CombatStatCalculator::COMBAT_CONSTANTS_DATA_GMT_ID);
        const auto* version = gmt.TryGet<G::CombatCoreCharacterVersion>(kAvatarVersion);
        // The case is tested before Avatar() is read further down; a version holding another block
        // fails just like a missing one.
        if (version == nullptr ||
            version->OneofVersionCase() != G::CombatCoreCharacterVersion::OneofVersionOneofCase::Avatar)
            return R::Fail(ErrorCode::NotFound,
                           std::string("Could not find CombatCoreCharacterVersion with id ") + kAvatarVersion);
        const int total = State::Rules::CombatStatCalculator::GetTotalHealth(*constants, playerLevel, characterData,
                                                                             version->Avatar().HpMod);
        // In 64 bits: a huge damage or total cannot wrap the remainder round.
        const double left = static_cast<double>(total) - static_cast<double>(healthDamage);
        // With a minimum of 30 and a total of 1000, 300 is needed: damage of 700 leaves 300 and
        // passes, 701 leaves 299 and does not.
        const double needed = static_cast<double>(constants->MinHealthPctToBeginCombat) * total / 100.0;
        return needed <= left;
    }
    catch (const std::exception& e)
    {
        // An exception from the lookups or the calculation reaches the caller as a failed result
        // carrying its text.
        return R::Fail(ErrorCode::InvalidInput, e.what());
    }
}

} // namespace Ruvadi::Combat::Core
