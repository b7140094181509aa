#pragma once
// Turns an encounter's difficulty into a challenge rating through the templates' CR table ("global_cr_table"): the
// level (fixed, or drawn from a range) keyed by the player's level for static difficulties, then looked up in the
// table's rows with its bounds as the fallback. A fresh selector is built for every request. Main thread only.
//
//     Engine::RandomSource random(seed);
//     const int cr = ChallengeRatingSelector(random).GetCRLevel(&spawn.CrDifficulty.Value());

#include "protocol/world/CrTable.msg.h"

#include <optional>

namespace Ruvadi::Engine
{
class RandomSource;
}

namespace Ruvadi::Protos::Gmt
{
class CRDifficulty;
}

namespace Ruvadi::Combat::Presentation
{

class ChallengeRatingSelector
{
public:
    static constexpr const char* CR_TABLE_PROTO_ID = "global_cr_table";
    static constexpr const char* PLAYER_LEVEL_ENT_ID = "PlayerLevel";

    // Reads the CR table from the template store in the locator; random draws the level of a range difficulty.
    explicit ChallengeRatingSelector(Engine::RandomSource& random);

    // 0 without a difficulty, without the CR table (or one whose curve is not in table form), without a level
    // choice or for an unknown kind of difficulty.
    [[nodiscard]] int GetCRLevel(const Protos::Gmt::CRDifficulty* difficulty) const;
    // The table's answer for key: the first row whose In is key; else MinBounds.Max at or below MinBounds.Min,
    // MaxBounds.Max at or above MaxBounds.Min, 0 between them; 0 for a table without rows in table form.
    [[nodiscard]] int SearchTable(int key) const;

private:
    Engine::RandomSource& m_random;
    std::optional<Protos::Gmt::CrTableProto> m_table;
};

} // namespace Ruvadi::Combat::Presentation
