#include "app/CommandLine.h"
#include "app/common/AppOptions.h"
#include "roads/dev/PopupSampleRoad.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::App
{
namespace
{

// The option's words and the table's rows are kept in two places (the option parser needs its words as constants):
// each word opens by exactly one row, and no row is out of the option's reach.
TEST(PopupSampleRows, EachWordOfTheOptionHasOneRowAndEachRowAWord)
{
    const auto& rows = PopupSampleRows();
    for (const auto word : AppOptions::kPopupSamples)
    {
        const auto matches =
            std::count_if(rows.begin(), rows.end(), [word](const auto& row) { return row.Name == word; });
        EXPECT_EQ(matches, 1) << word;
    }
    for (const auto& row : rows)
    {
        EXPECT_NE(std::find(AppOptions::kPopupSamples.begin(), AppOptions::kPopupSamples.end(), row.Name),
                  AppOptions::kPopupSamples.end())
            << row.Name;
        EXPECT_NE(row.Open, nullptr) << row.Name;
    }
}

TEST(PopupSampleOption, TakesAKnownNameAndRefusesAnUnknownOne)
{
    const std::vector<std::string_view> knownArgs = {"--popup-sample", "message"};
    const auto known = CommandLine::Parse(knownArgs);
    ASSERT_TRUE(known) << known.Error().Message;
    EXPECT_EQ(known->PopupSample, "message");
    const std::vector<std::string_view> unknownArgs = {"--popup-sample", "banner"};
    const auto unknown = CommandLine::Parse(unknownArgs);
    ASSERT_FALSE(unknown);
    EXPECT_NE(unknown.Error().Message.find("--popup-sample is"), std::string::npos) << unknown.Error().Message;
}

} // namespace
} // namespace Ruvadi::App
