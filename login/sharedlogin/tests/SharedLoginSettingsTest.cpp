/*
 * Checks the parts of the settings path one by one without a server: the endpoint for an
 * environment, the handling of a response, parsing and lookups, the cache in
 * SharedLoginSettingsProvider, and PromiseHelper's sequential runner. Inputs are built by hand,
 * and promises are held by the tests, which decide when each one ends. Callbacks run during the
 * completing call, so results are read on the next line. Where errors are logged, a test has to
 * call Record before the code under test and then compares the lines that Errors picks out.
 */
#include "core/Singleton.h"
#include "engine/WebRequest.h"
#include "login/sharedlogin/EnvUtil.h"
#include "login/sharedlogin/PromiseHelper.h"
#include "login/sharedlogin/SharedLoginSettingsProvider.h"
#include "login/sharedlogin/SharedLoginSettingsUtil.h"
#include "login/sharedlogin/WebRequestService.h"
#include "platform/promises/Promise.h"
#include "platform/tests/RecordingStream.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Corvane::Platform::SharedLogin
{
namespace
{

using Debugging::LogLevel;
using Ruvadi::Core::SharedLoginBuildEnvironment;

class SharedLoginSettings : public Debugging::Testing::LogServiceFixture
{
protected:
    // The two hosts differ, so the resulting URL tells which one was chosen.
    Ruvadi::Core::Singleton<ISharedLoginHosts>::Restore m_hosts = Ruvadi::Core::Singleton<ISharedLoginHosts>::Temp(
        std::make_shared<SharedLoginHosts>(SharedLoginHosts{"release.test:443", "dev.test:8443"}));

    // Keeps the order of logging and drops other levels and channels, so unrelated log lines
    // cannot break an exact comparison.
    [[nodiscard]] static std::vector<std::string> Errors(const Debugging::Testing::RecordingStream& log)
    {
        std::vector<std::string> errors;
        for (const auto& line : log.Lines)
            if (line.Level == LogLevel::Error && line.Channel == "SharedLogin")
                errors.push_back(line.Message);
        return errors;
    }
};

struct EndpointCase
{
    const char* Name;
    // An integer rather than the enum, so that a row can hold a value without an enumerator, such
    // as 7.
    std::int32_t Environment;
    const char* Endpoint;
    const char* Error; // logged, or empty
};

class SettingsEndpoint : public SharedLoginSettings, public testing::WithParamInterface<EndpointCase>
{
};

TEST_P(SettingsEndpoint, FollowsTheBuildEnvironment)
{
    const auto log = Record();
    const auto& row = GetParam();
    EXPECT_EQ(EnvUtil::GetSettingsEndpointForEnv(static_cast<SharedLoginBuildEnvironment>(row.Environment)),
              row.Endpoint);
    const auto errors = Errors(*log);
    // Compares the first character, since comparing the pointer with "" would not compare the
    // text.
    if (*row.Error == '\0')
    {
        EXPECT_TRUE(errors.empty());
    }
    else
    {
        EXPECT_EQ(errors, std::vector<std::string>{row.Error});
    }
}

// Qa and Dogfood share the dev host with Dev. Values that are not recognized fall back to the
// release host and log an error, which gives the name for 0 ("Unset") and the bare number for 7.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsEndpoint,
    testing::Values(EndpointCase{"Release", 2, "https://release.test:443/prod/output_proto_path.pb", ""},
                    EndpointCase{"Dev", 1, "https://dev.test:8443/prod/output_proto_path.pb", ""},
                    EndpointCase{"Qa", 3, "https://dev.test:8443/prod/output_proto_path.pb", ""},
                    EndpointCase{"Dogfood", 4, "https://dev.test:8443/prod/output_proto_path.pb", ""},
                    EndpointCase{"Unset", 0, "https://release.test:443/prod/output_proto_path.pb",
                                 "Unrecognized build environment Unset, returning release endpoint"},
                    EndpointCase{"Seven", 7, "https://release.test:443/prod/output_proto_path.pb",
                                 "Unrecognized build environment 7, returning release endpoint"}),
    [](const auto& info) { return std::string(info.param.Name); });

struct ResponseCase
{
    const char* Name;
    bool Arrived; // false: the time limit passed first
    // Tells whether the transfer itself worked, apart from the HTTP status: a 401 or a 500 has
    // true here and still fails by its status.
    bool Succeeded;
    long Status;
    const char* Body;
    // Optional, so that a 200 with an empty body (a value of "") differs from a failure (no
    // value).
    std::optional<std::string> Value;
    const char* Failure;
};

class SettingsResponse : public SharedLoginSettings, public testing::WithParamInterface<ResponseCase>
{
};

TEST_P(SettingsResponse, GivesTheBodyOfA200AndFailsEverythingElse)
{
    const auto& row = GetParam();
    Ruvadi::Engine::WebResponse response;
    response.Succeeded = row.Succeeded;
    response.StatusCode = row.Status;
    response.Body = row.Body;
    response.Error = row.Succeeded ? "" : "Connection refused";
    Promises::Future<std::string> future;
    auto promise = Promises::Promise<std::string>::Create(future);
    // A null response stands for a request whose time limit passed, so the other columns of such a
    // row are not used.
    WebRequestService::HandleWebRequestResponse("https://h/p", row.Arrived ? &response : nullptr, promise);
    std::optional<std::string> value;
    std::string failure;
    // The promise has already ended at this point, so the test also relies on callbacks that are
    // attached late still being run.
    future.OnSucceeded([&](const std::string& body) { value = body; })
        .OnFailed([&](const Promises::ExceptionPtr& e) { failure = e->what(); })
        .Dispose();
    EXPECT_EQ(value, row.Value);
    EXPECT_EQ(failure, row.Failure);
}

// The message for an unexpected status repeats the response's error, which is empty when the
// transfer worked, hence "error: ," in those rows. The body is left out: "oops" does not appear in
// the text expected for the 500.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsResponse,
    testing::Values(
        ResponseCase{"Ok", true, true, 200, "bytes", "bytes", ""},
        ResponseCase{"EmptyBody", true, true, 200, "", "", ""},
        ResponseCase{"Unauthorized", true, true, 401, "", std::nullopt,
                     "Web request with unauthorized status. URL: https://h/p"},
        ResponseCase{"Redirect", true, true, 302, "", std::nullopt,
                     "Web request returned unrecognized response code: URL: https://h/p, error: , responseCode: 302"},
        ResponseCase{"ServerError", true, true, 500, "oops", std::nullopt,
                     "Web request returned unrecognized response code: URL: https://h/p, error: , responseCode: 500"},
        ResponseCase{"NetworkError", true, false, 0, "", std::nullopt,
                     "Web request failed with network error. URL: https://h/p error: Connection refused"},
        ResponseCase{"TimedOut", false, false, 0, "", std::nullopt, "Web request timed out. URL: https://h/p"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Two entries share one key but differ in content, so a lookup's result shows which entry it took.
// The provider ids are deliberately not in alphabetical order, which would expose sorting.
SharedLoginSettingsMessage TwoApps()
{
    SharedLoginSettingsMessage settings;
    auto& first = settings.AppSettings.emplace_back();
    first.AppKey = "valorgrid";
    first.TokenConsumerSettings.Mutable().Enabled = true;
    auto& second = settings.AppSettings.emplace_back();
    second.AppKey = "valorgrid";
    second.TokenConsumerSettings.Mutable().Enabled = false;
    second.TokenProducerSettings.Mutable().Enabled = true;
    settings.ClientSettings.Mutable().AndroidProviderId = {"b.provider", "a.provider"};
    return settings;
}

TEST_F(SharedLoginSettings, EmptyBodyIsAnEmptySettingsFileInWhichEveryLookupFindsNothing)
{
    const auto log = Record();
    const auto settings = SharedLoginSettingsUtil::ParseSettings("");
    // Stops here if parsing failed, because the lookups below dereference the result.
    ASSERT_TRUE(settings);
    EXPECT_EQ(SharedLoginSettingsUtil::GetAppSettingsForAppKey(*settings, "valorgrid"), nullptr);
    EXPECT_EQ(SharedLoginSettingsUtil::GetTokenConsumerSettingsForAppKey(*settings, "valorgrid"), nullptr);
    EXPECT_FALSE(SharedLoginSettingsUtil::IsConsumerEnabled(nullptr));
    EXPECT_TRUE(SharedLoginSettingsUtil::GetProviderIdsFromSettings(*settings).empty());
    // The whole list is compared in order, so a missing or additional error line fails the test as
    // much as a wrong one.
    EXPECT_EQ(Errors(*log), (std::vector<std::string>{
                                "App key was not found in shared login settings, returning null for producer settings",
                                "App key was not found in shared login settings, returning null for producer settings",
                                "Missing consumer settings from shared login settings."}));
}

TEST_F(SharedLoginSettings, BodyThatDoesNotParseFailsWithTheErrorLine)
{
    const auto log = Record();
    // The length is given explicitly, so the string is built from a byte count and not up to a
    // terminator.
    EXPECT_FALSE(SharedLoginSettingsUtil::ParseSettings(std::string("\x0a\xff\xff\xff", 4)));
    EXPECT_EQ(Errors(*log),
              std::vector<std::string>{"Failed to parse shared login token settings from bytestream response."});
}

TEST_F(SharedLoginSettings, LookupsTakeTheFirstEntryOfAKeyExactlyAndKeepTheProviderOrder)
{
    const auto settings = TwoApps();
    // Compares addresses: the lookup returns a pointer into the settings it was given, so those
    // settings have to outlive the pointer.
    EXPECT_EQ(SharedLoginSettingsUtil::GetAppSettingsForAppKey(settings, "valorgrid"), &settings.AppSettings[0]);
    // The second entry has Enabled false, so true can only have come from the first.
    EXPECT_TRUE(SharedLoginSettingsUtil::IsConsumerEnabled(
        SharedLoginSettingsUtil::GetTokenConsumerSettingsForAppKey(settings, "valorgrid")));
    // The first entry has no producer entry; the second one's is not looked at.
    EXPECT_EQ(SharedLoginSettingsUtil::GetTokenProducerSettingsForAppKey(settings, "valorgrid"), nullptr);
    // Keys are compared with case, so a different spelling finds nothing.
    EXPECT_EQ(SharedLoginSettingsUtil::GetAppSettingsForAppKey(settings, "ValorGrid"), nullptr);
    EXPECT_EQ(SharedLoginSettingsUtil::GetProviderIdsFromSettings(settings),
              (std::vector<std::string>{"b.provider", "a.provider"}));
}

TEST_F(SharedLoginSettings, CacheKeepsTheFirstSuccessAndDownloadsAgainAfterAFailure)
{
    // Holds the open end of each download in the order of the reads, so the test can finish any of
    // them when it chooses.
    std::vector<Promises::Promise<SharedLoginSettingsMessage>> downloads;
    std::vector<SharedLoginBuildEnvironment> environments;
    SharedLoginSettingsProvider provider(
        [&](SharedLoginBuildEnvironment environment)
        {
            environments.push_back(environment);
            Promises::Future<SharedLoginSettingsMessage> future;
            downloads.push_back(Promises::Promise<SharedLoginSettingsMessage>::Create(future));
            return future;
        });
    provider.Initialize(SharedLoginBuildEnvironment::Qa);

    std::string failure;
    provider.CachedSharedLoginSettings()
        .OnFailed([&](const Promises::ExceptionPtr& e) { failure = e->what(); })
        .Dispose();
    // Only one read has happened so far, so back() is download 0. Its failure reaches the reader
    // and is not cached, which is why the next reads download again.
    downloads.back().CompleteFailed(Promises::MakeException<std::runtime_error>("down"));
    EXPECT_EQ(failure, "down");

    // Two reads before the download ends start two downloads.
    int answered = 0;
    for (int i = 0; i < 2; ++i)
        provider.CachedSharedLoginSettings()
            .OnSucceeded([&](const SharedLoginSettingsMessage&) { ++answered; })
            .Dispose();
    // One failed download plus two new ones. The ASSERT also protects the indexing below.
    ASSERT_EQ(downloads.size(), 3u);
    downloads[1].CompleteSucceeded(TwoApps());
    downloads[2].CompleteSucceeded(SharedLoginSettingsMessage{});
    EXPECT_EQ(answered, 2);

    // The later success was stored last.
    std::optional<SharedLoginSettingsMessage> cached;
    provider.CachedSharedLoginSettings()
        .OnSucceeded([&](const SharedLoginSettingsMessage& m) { cached = m; })
        .Dispose();
    // Still three: the last read was answered from the cache without calling the download
    // function.
    EXPECT_EQ(downloads.size(), 3u);
    ASSERT_TRUE(cached);
    EXPECT_TRUE(cached->AppSettings.empty());
    // The environment given to Initialize was passed on in all three downloads, including the
    // retry after the failure.
    EXPECT_EQ(environments, std::vector<SharedLoginBuildEnvironment>(3, SharedLoginBuildEnvironment::Qa));
}

TEST(PromiseHelper, AllSequentiallyCallsEachFactoryAfterThePreviousSucceededAndStopsAtTheFirstFailure)
{
    std::vector<Promises::Promise<int>> pending;
    std::vector<int> called;
    std::vector<PromiseHelper::Factory<int>> factories;
    // The index is captured by value because the factories run after the loop has ended; the
    // vectors are captured by reference so that the test sees each call.
    for (int i = 0; i < 4; ++i)
        factories.emplace_back(
            [&, i]
            {
                called.push_back(i);
                Promises::Future<int> future;
                pending.push_back(Promises::Promise<int>::Create(future));
                return future;
            });
    std::string failure;
    bool succeeded = false;
    PromiseHelper::AllSequentially(factories)
        .OnSucceeded([&](const std::vector<int>&) { succeeded = true; })
        .OnFailed([&](const Promises::ExceptionPtr& e) { failure = e->what(); })
        .Dispose();
    EXPECT_EQ(called, std::vector<int>{0});
    // Completing the first promise calls the second factory within the same call, so the next
    // check needs no waiting.
    pending[0].CompleteSucceeded(10);
    EXPECT_EQ(called, (std::vector<int>{0, 1}));
    pending[1].CompleteFailed(Promises::MakeException<std::runtime_error>("second failed"));
    // Factories 2 and 3 were not called after the failure of number 1, and the error reaches the
    // caller unchanged.
    EXPECT_EQ(called, (std::vector<int>{0, 1}));
    EXPECT_EQ(failure, "second failed");
    EXPECT_FALSE(succeeded);

    std::optional<std::vector<int>> values;
    // The same factories run again, so both records are emptied to make the indices start from 0.
    called.clear();
    pending.clear();
    PromiseHelper::AllSequentially(factories).OnSucceeded([&](const std::vector<int>& v) { values = v; }).Dispose();
    // Each pass depends on the one before it: pending[1] does not exist until pending[0] has
    // succeeded and the next factory has been called.
    for (int i = 0; i < 4; ++i)
        pending[static_cast<std::size_t>(i)].CompleteSucceeded(i * 7);
    // The results keep the order of the factories: i * 7 for i from 0 to 3.
    EXPECT_EQ(values, (std::vector<int>{0, 7, 14, 21}));

    // Optional, so that a promise that never ended is not mistaken for one that succeeded with an
    // empty list.
    std::optional<std::vector<int>> none;
    // No factories means immediate success. The type has to be written out because it cannot be
    // deduced from {}.
    PromiseHelper::AllSequentially<int>({}).OnSucceeded([&](const std::vector<int>& v) { none = v; }).Dispose();
    EXPECT_EQ(none, std::vector<int>{});
}

} // namespace
} // namespace Corvane::Platform::SharedLogin
