// The names a refusal offers in place of the one it was given: sorted, each once, joined as a person reads them,
// and cut to the first kMostNamed with a count of the rest.

#include "roads/base/KnownNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Ruvadi::App
{
namespace
{

// "n01" ... "nN": names that sort in their number's order.
std::vector<std::string> Numbered(int count)
{
    std::vector<std::string> names;
    for (int i = count; i >= 1; --i)
        names.push_back((i < 10 ? "n0" : "n") + std::to_string(i));
    return names;
}

struct NamesCase
{
    const char* Name;
    std::vector<std::string> Names;
    const char* Expected;
};

class KnownNamesList : public testing::TestWithParam<NamesCase>
{
};

TEST_P(KnownNamesList, ReadsAsAPersonWouldSayIt)
{
    EXPECT_EQ(KnownNames("fights", GetParam().Names), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KnownNamesList,
    testing::Values(
        NamesCase{"None", {}, "known fights: none"}, NamesCase{"One", {"Street"}, "known fights: Street"},
        NamesCase{"Two", {"Street", "Fixture"}, "known fights: Fixture and Street"},
        NamesCase{
            "SortedAndEachOnce", {"Street", "Fixture", "Street", "Debug"}, "known fights: Debug, Fixture and Street"},
        NamesCase{"AllUpToTheMost", Numbered(20),
                  "known fights: n01, n02, n03, n04, n05, n06, n07, n08, n09, n10, n11, n12, n13, n14, n15, n16, n17, "
                  "n18, n19 and n20"},
        NamesCase{"OneBeyondTheMost", Numbered(21),
                  "known fights: n01, n02, n03, n04, n05, n06, n07, n08, n09, n10, n11, n12, n13, n14, n15, n16, n17, "
                  "n18, n19, n20 and 1 more"},
        // Repeats count once, before the cut as after it.
        NamesCase{"ManyWithRepeats",
                  []
                  {
                      auto names = Numbered(25);
                      const auto again = Numbered(25);
                      names.insert(names.end(), again.begin(), again.end());
                      return names;
                  }(),
                  "known fights: n01, n02, n03, n04, n05, n06, n07, n08, n09, n10, n11, n12, n13, n14, n15, n16, n17, "
                  "n18, n19, n20 and 5 more"}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::App
