/*
 * Checks PoolRandomizer against number sequences stored in a fixture file, then checks properties
 * that hold without it: the sign of the seed is ignored, range draws exclude their upper end, and
 * doubles stay below one. LoadGolden parses the file into one GoldenSeed per line, and the first
 * test replays each of them on a new generator.
 */
#include "state/rules/PoolRandomizer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace Ruvadi::State::Rules
{
namespace
{

struct GoldenSeed
{
    std::int32_t Seed = 0;
    std::vector<std::int32_t> Ints;
    std::vector<double> Doubles;
};

// The draws of a reference generator written apart (fixtures/make_pool_golden.py).
std::vector<GoldenSeed> LoadGolden()
{
    std::ifstream file(std::string(RUVADI_STATE_RULES_FIXTURE_DIR) + "/pool_draws_golden.txt");
    std::vector<GoldenSeed> seeds;
    std::string line;
    while (std::getline(file, line))
    {
        // A data line has the form seed, colon, integers, bar, doubles, for example "7: 10 20 |
        // 0x1.8p-1".
        if (line.empty() || line[0] == '#')
            continue;
        GoldenSeed golden;
        const auto colon = line.find(':');
        const auto bar = line.find('|');
        golden.Seed = static_cast<std::int32_t>(std::stoll(line.substr(0, colon)));
        std::istringstream ints(line.substr(colon + 1, bar - colon - 1));
        for (std::int64_t value = 0; ints >> value;)
            golden.Ints.push_back(static_cast<std::int32_t>(value));
        std::istringstream doubles(line.substr(bar + 1));
        // Read as text and converted with strtod, which accepts hexadecimal floating point:
        // 0x1.8p-1 is exactly 0.75, so no decimal rounding gets in the way of the exact
        // comparison.
        for (std::string hex; doubles >> hex;)
            golden.Doubles.push_back(std::strtod(hex.c_str(), nullptr));
        seeds.push_back(std::move(golden));
    }
    return seeds;
}

TEST(PoolRandomizer, DrawsTheReferenceSequenceForEverySeedIncludingTheRangeEnds)
{
    const auto golden = LoadGolden();
    // A file that cannot be opened gives an empty list, and without this check the loop would pass
    // having compared nothing.
    ASSERT_FALSE(golden.empty());
    std::set<std::int32_t> seeds;
    for (const auto& expected : golden)
    {
        seeds.insert(expected.Seed);
        PoolRandomizer random(expected.Seed);
        for (std::size_t i = 0; i < expected.Ints.size(); ++i)
            ASSERT_EQ(random.Next(), expected.Ints[i]) << "seed " << expected.Seed << " draw " << i;
        // These draws continue on the generator that has already produced the integers, so their
        // values depend on both the count and the order of the draws before them.
        for (std::size_t i = 0; i < expected.Doubles.size(); ++i)
            ASSERT_EQ(random.NextDouble(), expected.Doubles[i]) << "seed " << expected.Seed << " double " << i;
    }
    // Seeds beyond the seeding's 32-bit range and both ends of the int range are pinned.
    EXPECT_TRUE(seeds.count(200000000) && seeds.count(std::numeric_limits<std::int32_t>::max()) &&
                seeds.count(std::numeric_limits<std::int32_t>::min()));
}

TEST(PoolRandomizer, SeedsOfOneMagnitudeGiveOneSequence)
{
    PoolRandomizer positive(7), negative(-7);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(positive.Next(), negative.Next());
}

TEST(PoolRandomizer, RangeDrawsStayInTheirBoundsAndAReversedRangeIsAnError)
{
    PoolRandomizer random(42);
    std::set<std::int64_t> seen;
    for (int i = 0; i < 300; ++i)
    {
        const auto value = random.NextInRange(3, 6);
        ASSERT_GE(value, 3);
        ASSERT_LT(value, 6);
        seen.insert(value);
    }
    // The upper end 6 is left out. The fixed seed makes the 300 draws repeatable, so expecting all
    // three values is not a matter of chance.
    EXPECT_EQ(seen, (std::set<std::int64_t>{3, 4, 5}));
    // An empty range is allowed and returns its start; only an end below the start is an error.
    EXPECT_EQ(random.NextInRange(4, 4), 4);
    // One past the largest int is a valid end, so the largest int can come out.
    const auto top = random.NextInRange(std::numeric_limits<std::int32_t>::max(),
                                        std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1);
    EXPECT_EQ(top, std::numeric_limits<std::int32_t>::max());
    EXPECT_THROW((void)random.NextInRange(5, 4), PoolDrawError);
}

TEST(PoolRandomizer, DoublesLieInTheHalfOpenUnitInterval)
{
    // The smallest 32-bit int, written as a subtraction because 2147483648 on its own does not fit
    // an int.
    PoolRandomizer random(-2147483647 - 1);
    for (int i = 0; i < 1000; ++i)
    {
        const double value = random.NextDouble();
        ASSERT_GE(value, 0.0);
        ASSERT_LT(value, 1.0);
    }
}

} // namespace
} // namespace Ruvadi::State::Rules
