/*
 * Runs a table of links through DeepLinkingUtil::ParseDeepLinkURL and compares action, origin and
 * parameters with the expected ones. Each row is one test, named after its Name field; a row for a
 * refused link checks just that no event comes back.
 */
#include "device/marketing/DeepLinkingUtil.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Plexo::DeepLinking
{
namespace
{

using Pairs = std::vector<std::pair<std::string, std::string>>;

struct ParseCase
{
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits or underscores.
    const char* Name;
    std::string Url;
    bool Parsed;
    std::string Action;        // when parsed
    bool Notification = false; // when parsed
    Pairs Parameters = {};     // when parsed, in link order
};

class ParseDeepLinkURL : public testing::TestWithParam<ParseCase>
{
};

TEST_P(ParseDeepLinkURL, ReadsActionParametersAndOrigin)
{
    const auto& c = GetParam();
    const auto event = DeepLinkingUtil::ParseDeepLinkURL(c.Url);
    ASSERT_EQ(event.has_value(), c.Parsed);
    // A refused link has no event to look into, and going on would dereference an empty optional.
    if (!event)
        return;
    EXPECT_EQ(event->ActionName, c.Action);
    EXPECT_EQ(event->IsNotificationLink, c.Notification);
    // Copied into a vector so that the comparison covers the order of the parameters as well as
    // their content.
    Pairs parameters(event->DLParameters.begin(), event->DLParameters.end());
    EXPECT_EQ(parameters, c.Parameters);
}

// A repeated dl_action is allowed and the last wins, but any other repeated key drops the link.
// Empty pieces and keys without a value are skipped, and a pair splits at its first "=", so
// "k=v=w" gives k the value "v=w". The length limit is inclusive: the 20-byte prefix plus 4076
// bytes of value makes 4096 and still parses.
INSTANTIATE_TEST_SUITE_P(
    Links, ParseDeepLinkURL,
    testing::Values(
        ParseCase{"Notification", "notification://dl_action=open_news,id=12", true, "open_news", true, {{"id", "12"}}},
        ParseCase{"UpperCaseSchemeAndKey", "NOTIFICATION://DL_ACTION=x", true, "x", true},
        ParseCase{"LaterActionWins", "myapp://dl_action=a,dl_action=b", true, "b"},
        ParseCase{"EmptyPiecesAndEqualsInValue", "myapp://dl_action=a,,k=v=w,z=", true, "a", false, {{"k", "v=w"}}},
        ParseCase{"NoAction", "myapp://k=v", false, ""}, ParseCase{"NoSeparator", "dl_action=x", false, ""},
        ParseCase{"QueryAfterScheme", "myapp://?dl_action=shop,item=7", true, "shop", false, {{"item", "7"}}},
        ParseCase{"OnlyFirstPieceAfterScheme", "myapp://home?dl_action=shop", false, ""},
        ParseCase{"ParametersInLinkOrder",
                  "app://dl_action=go,z=1,a=2,m=3",
                  true,
                  "go",
                  false,
                  {{"z", "1"}, {"a", "2"}, {"m", "3"}}},
        ParseCase{"BlanksAndEscapesKept", "app://dl_action=a b,k%20=v%3D", true, "a b", false, {{"k%20", "v%3D"}}},
        ParseCase{"RepeatedKeyDropsLink", "app://dl_action=a,k=1,k=2", false, ""}, ParseCase{"Empty", "", false, ""},
        ParseCase{"OnlySeparators", ":// ? ://??://", false, ""},
        ParseCase{"OnlySeparatorsWithoutBlanks", "://?://??://", false, ""},
        ParseCase{"LinkOverFourKiB", "app://dl_action=a,k=" + std::string(5 * 1024, 'v'), false, ""},
        ParseCase{"LinkOfExactlyFourKiB",
                  "app://dl_action=a,k=" + std::string(4 * 1024 - std::string("app://dl_action=a,k=").size(), 'v'),
                  true,
                  "a",
                  false,
                  {{"k", std::string(4 * 1024 - std::string("app://dl_action=a,k=").size(), 'v')}}}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Plexo::DeepLinking
