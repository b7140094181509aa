#include "app/RoadTable.h"

#include "app/common/AppOptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>

namespace Ruvadi::App
{
namespace
{

bool IsOption(std::string_view name)
{
    const auto table = AppOptions::Table();
    return std::any_of(table.begin(), table.end(),
                       [name](const AppOptions::Option& option) { return option.Name == name; });
}

TEST(RoadTable, EachRoadIsAttachableAndAskedForByAnOptionOfTheCommandLine)
{
    std::set<std::string_view> names;
    std::set<std::string_view> steps;
    for (const auto& road : RoadTable())
    {
        SCOPED_TRACE(std::string(road.Name));
        EXPECT_TRUE(names.insert(road.Name).second) << "two rows for the road";
        EXPECT_TRUE(static_cast<bool>(road.Attach));
        if (!road.Option.empty())
        {
            EXPECT_TRUE(IsOption(road.Option)) << road.Option << " is not an option the command line takes";
        }
        // A road that an option asks for keeps the run going until its work is done.
        if (!road.Option.empty())
        {
            EXPECT_FALSE(road.Step.empty());
        }
        if (!road.Step.empty())
        {
            EXPECT_TRUE(steps.insert(road.Step).second) << "two roads with the step " << road.Step;
        }
    }
}

TEST(RoadTable, TheRoadsOfTheRoadOptionsAreRows)
{
    const auto table = RoadTable();
    for (const std::string_view option :
         {"--fight",        "--quest",          "--support-faq",    "--download-all",
          "--shared-login", "--delete-account", "--switch-reality", "--pool-fight",
          "--qr",           "--dev-panels",     "--test-scene",     "--text",
          "--text-sample",  "--screens",        "--element-demo",   "--ui-binding-demo",
          "--collect-keys", "--deep-link",      "--play-seconds",   "--anim-events-demo",
          "--actor-demo",   "--cinematic",      "--reality-select", "--contact-import"})
        EXPECT_TRUE(
            std::any_of(table.begin(), table.end(), [option](const RoadRow& row) { return row.Option == option; }))
            << option;
}

} // namespace
} // namespace Ruvadi::App
