#pragma once
// Digs numeric tests of one family out of a condition, so that screens can show a requirement (a player level to
// reach, shards to collect): the first such test in an And or Or tree, depth first; a Not is not entered.
// Stateless; main thread (it reads the template and player managers of the locator).
//
//     const auto [level, needed] = ConditionalHelper::GetPlayerLevelConditionalData(mission.RefCondUnlock);
//     if (needed > 0) ShowLock(level, needed);

#include <string_view>
#include <utility>
#include <vector>

namespace Ruvadi::Protos::Gmt
{
class ConditionalProto;
class NumTest;
} // namespace Ruvadi::Protos::Gmt

namespace Ruvadi::State::Rules
{

class ConditionalHelper
{
public:
    using Conditions = std::vector<Protos::Gmt::ConditionalProto>;

    ConditionalHelper() = delete;

    // Null for an empty id or an id without a template.
    [[nodiscard]] static const Protos::Gmt::ConditionalProto* GetConditionalProtoById(std::string_view id);

    // The first test of the family, pointing into condition, or null.
    [[nodiscard]] static const Protos::Gmt::NumTest*
    FindFirstCharShardCondition(const Protos::Gmt::ConditionalProto& c);
    [[nodiscard]] static const Protos::Gmt::NumTest*
    FindFirstPlayerLevelCondition(const Protos::Gmt::ConditionalProto& c);
    [[nodiscard]] static const Protos::Gmt::NumTest*
    FindFirstCharLevelCondition(const Protos::Gmt::ConditionalProto& c);
    [[nodiscard]] static const Protos::Gmt::NumTest*
    FindFirstCharSkillRatingCondition(const Protos::Gmt::ConditionalProto& c);

    [[nodiscard]] static const Protos::Gmt::NumTest* FirstCharOnList(const Conditions& list);
    [[nodiscard]] static const Protos::Gmt::NumTest* FirstPlayerLevelOnList(const Conditions& list);
    [[nodiscard]] static const Protos::Gmt::NumTest* FirstCharLevelOnList(const Conditions& list);
    [[nodiscard]] static const Protos::Gmt::NumTest* FirstCharSkillRatingOnList(const Conditions& list);

    // The family tests on one numeric test.
    [[nodiscard]] static bool isCharOnNumTest(const Protos::Gmt::NumTest& test);
    [[nodiscard]] static bool isPlayerLevelOnNumTest(const Protos::Gmt::NumTest& test);
    [[nodiscard]] static bool isCharLevelOnNumTest(const Protos::Gmt::NumTest& test);
    [[nodiscard]] static bool IsCharSkillRatingType(const Protos::Gmt::NumTest& test);

    // (the player's level, the level that meets the condition's first player-level test), or (-1, -1) when there
    // is nothing to show. Throws std::out_of_range for a test whose operator has no such level (OP_INVALID,
    // OP_NOT_EQUAL).
    [[nodiscard]] static std::pair<int, int> GetPlayerLevelConditionalData(std::string_view conditional);
};

} // namespace Ruvadi::State::Rules
