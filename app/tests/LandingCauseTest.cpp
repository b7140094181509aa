// The cause the line that fails a run without its landing names: the first holder of the boot, in the boot's order.
#include "app/LandingCause.h"

#include <gtest/gtest.h>

#include <string>

namespace Ruvadi::App
{
namespace
{

using Status = Boot::IClientConfigService::ServerStatus;

struct CauseCase
{
    const char* Name;
    LandingFacts Facts;
    const char* Cause;
};

class LandingCauses : public testing::TestWithParam<CauseCase>
{
};

TEST_P(LandingCauses, NameTheFirstThingThatHeldTheLandingUp)
{
    EXPECT_EQ(LandingCause(GetParam().Facts), GetParam().Cause);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LandingCauses,
    testing::Values(
        CauseCase{"AnswerThatIsNotJson",
                  {Boot::CCSMessage{"Unknown Server Error. Restart Client.", Status::NOT_SET,
                                    "its answer is not a JSON object of text members (21 bytes)"},
                   false, false},
                  "the configuration service stopped the boot: its answer is not a JSON object of text members (21 "
                  "bytes)"},
        CauseCase{"UpgradeAskedFor",
                  {Boot::CCSMessage{"Update", Status::UPGRADE_CLIENT, "it asks for a client upgrade"}, false, false},
                  "the configuration service stopped the boot: it asks for a client upgrade"},
        CauseCase{"ServersOffline",
                  {Boot::CCSMessage{"Down", Status::OFFLINE, ""}, false, false},
                  "the configuration service answers OFFLINE, asked again every 60 s"},
        // The configuration comes first: a prompt cannot be the holder while the boot has not gone past it.
        CauseCase{"ConfigurationBeforeThePrompt",
                  {Boot::CCSMessage{"Down", Status::OFFLINE, ""}, false, true},
                  "the configuration service answers OFFLINE, asked again every 60 s"},
        CauseCase{"LoginThatDidNotAuthorise", {std::nullopt, true, false}, "the login did not authorise"},
        CauseCase{"PromptNeverAccepted", {std::nullopt, false, true}, "the location prompt was never accepted"},
        CauseCase{"TooFewFrames", {std::nullopt, false, false}, "the frames ran out before it (--frames gives more)"}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::App
