#pragma once
// The seeded draws of a pooled fight: which character and level fills each enemy slot, and which environment the
// fight takes. A subtractive generator (55 lagged integers) followed exactly, so one seed gives the same fight on
// every device and processor. One randomizer per fight set-up; main thread.
//
//     PoolRandomizer random(seed);
//     const int level = random.GetLevel(details.LevelDifficulty.Get(), gmt, playerLevel, curves);
//     if (auto drawn = random.FetchRandomCharacterFromPool(pool, gmt)) slot.RefCcocCharacterId = drawn->Ref_Character;

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace Ruvadi::Gmt
{
class CharacterPoolProto;
}
namespace Ruvadi::Protos::Gmt
{
class EncounterCombatProto_EnemyEncounterPoolDetails_LevelDifficultyType;
class EnvironmentPoolProto;
namespace Combat
{
enum class CharacterVersionTags : std::int32_t;
}
} // namespace Ruvadi::Protos::Gmt

namespace Ruvadi::State
{
class IGmtManager;
}

namespace Ruvadi::State::Rules
{

class IValueCurveManager;

// A draw asked for an empty or reversed range.
class PoolDrawError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class PoolRandomizer
{
public:
    struct PoolEntry
    {
        std::string Ref_Character;
        Protos::Gmt::Combat::CharacterVersionTags Version_Tag{};
    };

    static constexpr std::int32_t kModulus = 2147483647;

    explicit PoolRandomizer(std::int32_t seed);

    // The next integer in [0, kModulus).
    [[nodiscard]] std::int32_t Next();
    // The next double in [0, 1).
    [[nodiscard]] double NextDouble();
    // The next integer in [min, max); min when max equals min. max below min throws PoolDrawError. The bounds are
    // 64-bit so that a range may end one past the largest int.
    [[nodiscard]] std::int64_t NextInRange(std::int64_t min, std::int64_t max);

    // A level drawn from minLevel to maxLevel (both included), or read from the level curve at playerLevel (no
    // draw; 1 without the curve); 1 when neither is set. A range whose minLevel lies above maxLevel + 1 throws.
    [[nodiscard]] int
    GetLevel(const Protos::Gmt::EncounterCombatProto_EnemyEncounterPoolDetails_LevelDifficultyType& levelDifficulty,
             const IGmtManager& gmtManager, int playerLevel, const IValueCurveManager& valueCurveManager);
    // A weighted choice among the entries whose character template exists (a missing one's weight still counts):
    // the first whose running weight reaches the drawn target, else the last with a template, else the first
    // entry. An empty pool draws and answers nothing.
    [[nodiscard]] std::optional<PoolEntry>
    FetchRandomCharacterFromPool(const Ruvadi::Gmt::CharacterPoolProto& poolProto, const IGmtManager& gmtManager);
    // The same choice among environments.
    [[nodiscard]] std::optional<std::string>
    FetchRandomEnvironment(const Protos::Gmt::EnvironmentPoolProto& environmentPool, const IGmtManager& gmtManager);

private:
    // Index 0 is unused; 1 to 55 are the generator's lags.
    std::array<std::int32_t, 56> m_state{};
    int m_next = 0;
    int m_nextLag = 21;
};

} // namespace Ruvadi::State::Rules
