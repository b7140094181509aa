// A popup that no scripted player closes on every run stands in the way of a road's step: in a folder that held an
// earlier login, the newsfeed's unread in-app article shows at the landing and holds the popup sequence. The road
// closes it as a player would, says so, and does its work.

#include "app/ClientApp.h"
#include "app/CommandLine.h"
#include "app/tests/FreshDataDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::App
{
namespace
{

struct InTheWayCase
{
    const char* Name;
    std::vector<std::string_view> Args; // the road's option, after the facebook login of the second start
    const char* Closed;                 // the road's line for the popup it closed
    const char* Done;                   // the start of the line of its work done
};

class PopupInTheWayRoad : public Testing::RoadTest, public testing::WithParamInterface<InTheWayCase>
{
protected:
    PopupInTheWayRoad() : RoadTest("ruvadi-popup-in-the-way-") {}

    [[nodiscard]] Testing::CapturedRun Start(std::vector<std::string_view> extra) const
    {
        std::vector<std::string_view> args = {"--data-dir", m_dataDir.native(), "--login", "facebook"};
        args.insert(args.end(), extra.begin(), extra.end());
        const auto options = CommandLine::Parse(args, AppOptions::BuildKind::Development);
        EXPECT_TRUE(options) << options.Error().Message;
        return options ? Testing::RunCapturingLines(*options) : Testing::CapturedRun{};
    }
};

TEST_P(PopupInTheWayRoad, ClosesTheNewsArticleAndDoesItsWork)
{
    ASSERT_EQ(Start({}).Exit, 0) << "the earlier login";
    const auto run = Start(GetParam().Args);
    EXPECT_EQ(run.Exit, 0);
    const auto find = [&run](const std::string& start)
    {
        return static_cast<std::size_t>(std::find_if(run.Lines.begin(), run.Lines.end(),
                                                     [&start](const std::string& line)
                                                     { return line.rfind(start, 0) == 0; }) -
                                        run.Lines.begin());
    };
    const auto closed = find(std::string("I [app] ") + GetParam().Closed);
    const auto done = find(std::string("I [app] ") + GetParam().Done);
    ASSERT_LT(closed, run.Lines.size()) << "no popup was closed";
    ASSERT_LT(done, run.Lines.size()) << "the road's work was not done";
    EXPECT_LT(closed, done);
    EXPECT_EQ(std::count_if(run.Lines.begin(), run.Lines.end(),
                            [](const std::string& line)
                            { return line.find("road: closed popup ") != std::string::npos; }),
              1)
        << "the article is closed once";
}

INSTANTIATE_TEST_SUITE_P(Cases, PopupInTheWayRoad,
                         testing::Values(InTheWayCase{"Friends",
                                                      {"--friends", "list"},
                                                      "road: closed popup news-full to reach friends",
                                                      "friends list: [invite:Ulmo"},
                                         InTheWayCase{"Vault",
                                                      {"--vault", "use:Tonic"},
                                                      "road: closed popup news-full to reach vault",
                                                      "vault use Tonic -> SUCCESS"}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::App
