/*
 * Follows a platform log line into the game's own log groups, by two routes. The parameterised
 * test hands a level and a channel straight to a RuvadiLogStream built on a test group and
 * compares the captured text. The last test logs through the static platform log instead, so its
 * lines arrive only between the manager's Create, which registers the stream, and ClearLogStreams,
 * which removes it again for later tests.
 */
#include "app/RuvadiLogStream.h"

#include "app/CorvaneLogServiceManager.h"
#include "core/LogGroup.h"
#include "core/tests/LogCapture.h"
#include "platform/debugging/Log.h"

#include <gtest/gtest.h>

namespace Ruvadi::App
{
namespace
{

using Corvane::Platform::Debugging::LogLevel;

struct MappingCase
{
    const char* Name;
    LogLevel Level;
    const char* Channel;
    const char* Expected; // empty: dropped by the group (below Info)
};

class PlatformLineIntoGameGroup : public testing::TestWithParam<MappingCase>
{
};

TEST_P(PlatformLineIntoGameGroup, MapsTheLevelAndPrefixesTheChannel)
{
    const auto& group = Core::LogGroup::Create("test.corvane_bridge", Core::LogLevel::Info);
    Core::Testing::LogCapture capture;
    RuvadiLogStream stream(group);
    stream.LogMessage(GetParam().Channel, GetParam().Level, "token refresh failed");
    // An empty expectation means that no line was written at all. It needs its own branch, since
    // the comparison below would ask for one captured line with empty text.
    if (std::string_view(GetParam().Expected).empty())
    {
        EXPECT_TRUE(capture.Lines.empty());
        return;
    }
    EXPECT_EQ(capture.Texts(), std::vector<std::string>{GetParam().Expected});
}

INSTANTIATE_TEST_SUITE_P(
    Levels, PlatformLineIntoGameGroup,
    testing::Values(
        MappingCase{"ErrorOnAuth", LogLevel::Error, "Auth", "E [test.corvane_bridge] (Auth) token refresh failed"},
        MappingCase{"FatalDefault", LogLevel::Fatal, "", "F [test.corvane_bridge] () token refresh failed"},
        MappingCase{"Warning", LogLevel::Warning, "Rpc", "W [test.corvane_bridge] (Rpc) token refresh failed"},
        MappingCase{"Info", LogLevel::Info, "Rpc", "I [test.corvane_bridge] (Rpc) token refresh failed"},
        MappingCase{"VerboseIsDebugAndDropped", LogLevel::Verbose, "Rpc", ""},
        MappingCase{"TraceDropped", LogLevel::Trace, "Rpc", ""}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::App

namespace Ruvadi::App
{
namespace
{

TEST(CorvaneLogServiceManager, PlatformLinesReachTheGameGroupOnceTheStreamIsRegistered)
{
    namespace Debugging = Corvane::Platform::Debugging;
    Core::Testing::LogCapture capture;
    // With no stream registered yet this line must go missing: the single expected text at the end
    // is the one logged after Create, with {0} replaced by 3.
    Debugging::Log::ErrorToChannel("Auth", "before boot");
    CorvaneLogServiceManager::Create();
    Debugging::Log::ErrorToChannel("Auth", "login failed with {0}", 3);
    Debugging::Log::Verbose("dropped by the group");
    Debugging::LogService::ClearLogStreams();
    EXPECT_EQ(capture.Texts(), std::vector<std::string>{"E [corvane.log_service] (Auth) login failed with 3"});
}

} // namespace
} // namespace Ruvadi::App
