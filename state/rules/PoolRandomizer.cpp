/*
 * Expands a seed into 55 lagged integers and turns them into levels, characters and environments.
 * Next advances the state, NextDouble scales its result, and the range and pool draws are built on
 * that double. Since they share one state, the order of calls decides the outcome: an extra or
 * missing draw shifts those that follow. The weighted choice itself takes a finished draw and
 * leaves the generator alone.
 */
#include "state/rules/PoolRandomizer.h"

#include "core/Format.h"
#include "protocol/combat/Combatcore.msg.h"
#include "protocol/gmt/Valuecurve.msg.h"
#include "protocol/heroes/CharacterInfo.msg.h"
#include "protocol/heroes/CharacterPool.msg.h"
#include "protocol/world/EncounterCombat.msg.h"
#include "state/api/IGmtManager.h"
#include "state/rules/IValueCurveManager.h"

#include <cstdlib>
#include <vector>

namespace Ruvadi::State::Rules
{
namespace
{

constexpr std::int32_t kSeedBase = 161803398;

// The generator's integers are 32-bit: a difference that leaves the range wraps in two's complement, as the
// reference arithmetic does, computed without signed overflow.
constexpr std::int32_t WrappingSub(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

constexpr std::int32_t PlusModulusWhenNegative(std::int32_t value)
{
    // Subtracting the negated modulus adds it: -5 becomes 2147483642.
    return value < 0 ? WrappingSub(value, -PoolRandomizer::kModulus) : value;
}

// The weighted choice over any pool: entries' weights and whether each has its template.
template <class Entry, class HasTemplate>
const Entry* ChooseWeighted(const std::vector<Entry>& entries, double draw, HasTemplate hasTemplate)
{
    if (entries.empty())
        return nullptr;
    double total = 0.0;
    for (const auto& entry : entries)
        total += static_cast<double>(entry.Weight);
    // With weights 1 and 3 and a draw of 0.5 the total is 4 and the target 2. The running sum
    // reaches 1, then 4, so the second entry is chosen. If the second has no template, the loop
    // ends and the first is returned as the last one with a template.
    const double target = draw * total;
    double running = 0.0;
    const Entry* lastWithTemplate = nullptr;
    for (const auto& entry : entries)
    {
        running += static_cast<double>(entry.Weight);
        const bool exists = hasTemplate(entry);
        if (exists)
            lastWithTemplate = &entry;
        if (target <= running && exists)
            return &entry;
    }
    // Reached when no entry from the target onwards has a template. If none in the pool has one,
    // the first entry is still returned, so a caller can receive an id without a template.
    return lastWithTemplate != nullptr ? lastWithTemplate : &entries.front();
}

} // namespace

PoolRandomizer::PoolRandomizer(std::int32_t seed)
{
    // std::abs of INT32_MIN would overflow, so the largest int stands in. A seed and its negation
    // give the same sequence.
    const std::int32_t magnitude = seed == INT32_MIN ? INT32_MAX : std::abs(seed);
    // Cannot overflow: magnitude lies in 0 to INT32_MAX, so the lowest result is -1985680249.
    std::int32_t mj = kSeedBase - magnitude;
    m_state[55] = mj;
    std::int32_t mk = 1;
    for (int i = 1; i < 55; ++i)
    {
        // 21 and 55 share no factor, so i from 1 to 54 visits each slot from 1 to 54 once, in the
        // order 21, 42, 8 and so on. Slot 55 was filled above.
        const int ii = (21 * i) % 55;
        m_state[static_cast<std::size_t>(ii)] = mk;
        mk = PlusModulusWhenNegative(WrappingSub(mj, mk));
        // Reads back the value just stored, so mj and mk hold the last two terms for the next
        // subtraction.
        mj = m_state[static_cast<std::size_t>(ii)];
    }
    for (int pass = 0; pass < 4; ++pass)
        for (int i = 1; i < 56; ++i)
        {
            auto& value = m_state[static_cast<std::size_t>(i)];
            // Works in place, so the order matters: i = 1 subtracts slot 32 before this pass has
            // changed it, while i = 25 subtracts slot 1 after it has.
            value = PlusModulusWhenNegative(WrappingSub(value, m_state[static_cast<std::size_t>(1 + (i + 30) % 55)]));
        }
    m_next = 0;
    m_nextLag = 21;
}

std::int32_t PoolRandomizer::Next()
{
    // Both indices step before use and wrap from 55 to 1, skipping slot 0. The first call after
    // seeding therefore takes slot 1 minus slot 22, and the two stay 21 apart around the ring.
    if (++m_next >= 56)
        m_next = 1;
    if (++m_nextLag >= 56)
        m_nextLag = 1;
    std::int32_t value =
        WrappingSub(m_state[static_cast<std::size_t>(m_next)], m_state[static_cast<std::size_t>(m_nextLag)]);
    // The modulus itself would make NextDouble return 1.0, outside its half-open range.
    if (value == kModulus)
        --value;
    value = PlusModulusWhenNegative(value);
    // Storing the result over the slot just read is what advances the generator; later calls
    // subtract it in turn.
    m_state[static_cast<std::size_t>(m_next)] = value;
    return value;
}

double PoolRandomizer::NextDouble()
{
    // Multiplies by the reciprocal instead of dividing, as the two can round differently and
    // change a draw for the same seed.
    return static_cast<double>(Next()) * (1.0 / static_cast<double>(kModulus));
}

// For min 3, max 6 and a double of 0.5, the product 1.5 truncates to 1 and the result is 4.
std::int64_t PoolRandomizer::NextInRange(std::int64_t min, std::int64_t max)
{
    if (max < min)
        throw PoolDrawError(Core::Format("a draw from {0} up to {1}: the range is reversed", min, max));
    // Returns without drawing, so a range of one value leaves the generator where it was.
    if (max == min)
        return min;
    // The product lies in [0, max - min): its truncation fits, and min plus it stays below max.
    return static_cast<std::int64_t>(NextDouble() * static_cast<double>(max - min)) + min;
}

int PoolRandomizer::GetLevel(
    const Protos::Gmt::EncounterCombatProto_EnemyEncounterPoolDetails_LevelDifficultyType& levelDifficulty,
    const IGmtManager& gmtManager, int playerLevel, const IValueCurveManager& valueCurveManager)
{
    using Case = Protos::Gmt::EncounterCombatProto_EnemyEncounterPoolDetails_LevelDifficultyType::TypeOneofCase;
    switch (levelDifficulty.TypeCase())
    {
    case Case::RandomFromRange:
    {
        const auto& range = levelDifficulty.RandomFromRange();
        const std::int64_t min = range.MinLevel;
        const std::int64_t end = static_cast<std::int64_t>(range.MaxLevel) + 1;
        // A minimum exactly one above the maximum passes: 6 to 5 gives end 6, and NextInRange
        // returns 6 without a draw.
        if (min > end)
            throw PoolDrawError(Core::Format("level range {0} to {1}: the minimum lies above the maximum",
                                             range.MinLevel, range.MaxLevel));
        return static_cast<int>(NextInRange(min, end));
    }
    case Case::RefVcLevelCurve:
    {
        const auto* curve = gmtManager.TryGet<Protos::Gmt::ValueCurveProto>(levelDifficulty.RefVcLevelCurve());
        return curve != nullptr ? valueCurveManager.EvaluateCurveInt(*curve, playerLevel) : 1;
    }
    default:
        return 1;
    }
}

std::optional<PoolRandomizer::PoolEntry>
PoolRandomizer::FetchRandomCharacterFromPool(const Ruvadi::Gmt::CharacterPoolProto& poolProto,
                                             const IGmtManager& gmtManager)
{
    // Drawn before the pool is looked at, so each call uses one draw whatever the pool holds, and
    // later draws for the seed do not shift.
    const double draw = NextDouble();
    const auto* chosen =
        ChooseWeighted(poolProto.Pool, draw,
                       [&gmtManager](const auto& entry)
                       { return gmtManager.TryGet<Protos::Gmt::CharacterInfoProto>(entry.RefCiCharacter) != nullptr; });
    if (chosen == nullptr)
        return std::nullopt;
    return PoolEntry{chosen->RefCiCharacter, chosen->VersionTag};
}

std::optional<std::string>
PoolRandomizer::FetchRandomEnvironment(const Protos::Gmt::EnvironmentPoolProto& environmentPool,
                                       const IGmtManager& gmtManager)
{
    const double draw = NextDouble();
    const auto* chosen = ChooseWeighted(
        environmentPool.Pool, draw,
        [&gmtManager](const auto& entry)
        { return gmtManager.TryGet<Protos::Gmt::Combat::EnvironmentProto>(entry.RefEnvEnvironmentName) != nullptr; });
    if (chosen == nullptr)
        return std::nullopt;
    return chosen->RefEnvEnvironmentName;
}

} // namespace Ruvadi::State::Rules
