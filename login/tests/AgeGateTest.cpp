/*
 * Drives the age gate against a loopback server and checks which country and minimum age it
 * settles on. InitializedGate starts the request and runs frames until the log reports success or
 * failure, and the tests then read the outcome from the gate. A usable answer wins; otherwise the
 * device's country and a table of ages decide. The current time is passed in as a function that
 * returns kNow, so the results don't depend on the day of the run. AgeOn and ReadAnswer are called
 * directly, with no server.
 */
#include "login/providers/AgeGate.h"

#include "login/tests/StallingResponder.h"
#include "login/tests/WebLoginFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <mutex>
#include <string>

namespace Corvane::Platform::Auth
{
namespace
{

using namespace std::chrono;
using Ruvadi::Engine::Loopback::LoopbackServer;
using Testing::FakeDeviceManager;

// 2026-12-27 10:30:05 on the device.
const local_seconds kNow = local_days{2026y / December / 27} + hours{10} + minutes{30} + seconds{5};

class AgeGateTest : public Testing::WebLoginFixture
{
protected:
    // A gate over the server, initialised and waited for.
    std::unique_ptr<AgeGate> InitializedGate(const LoopbackServer& server)
    {
        auto gate = std::make_unique<AgeGate>(m_device, 90000, Hosts(server), [] { return kNow; });
        gate->InitializeAgeGate();
        // Either log line ends the wait, so a gate returned from here may have failed; the test
        // itself must check which it was.
        RunUntil([&] { return AnyLineHas("Request succeeded.") || AnyLineHas("Request failed."); });
        return gate;
    }

    // A gate goes on reading this device after it is built, so the device must outlive it. As a
    // fixture member it does.
    FakeDeviceManager m_device;
};

TEST_F(AgeGateTest, AnswerOfTheServiceWinsOverTheTableAndTheDobArrivesDecoded)
{
    // The handler writes dob on a server thread while the test reads it on its own, so both take
    // this lock. Both variables are declared before the server and so outlive it.
    std::mutex lock;
    std::string dob;
    LoopbackServer server(m_certificate.CertFile(), m_certificate.KeyFile(),
                          [&](const httplib::Request& request, httplib::Response& response)
                          {
                              std::lock_guard guard(lock);
                              dob = request.get_param_value("dob");
                              // The values are chosen so that they can't come from the fallback:
                              // the device says US, and the table gives 13 for US and 0 for KR,
                              // while this answer gives KR and 14.
                              response.set_content(R"({"country":"KR","consentAgeForCountry":14,"age":1})",
                                                   "application/json");
                          },
                          {.RecordedRequests = 4});
    m_device.Country = "US";
    auto gate = InitializedGate(server);
    EXPECT_TRUE(gate->IsInitialized());
    EXPECT_EQ(gate->CountryCode(), "KR");
    EXPECT_EQ(gate->MinimumAge(), 14);
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].Path, "/v1/countries/child-age");
    std::lock_guard guard(lock);
    // The date sent lies one year before kNow, month first. The comparison is made on the decoded
    // parameter, so the slashes, the space and the colons must survive the encoding of the query.
    EXPECT_EQ(dob, "12/27/2025 10:30:05");

    gate->InitializeAgeGate();
    // The condition holds at once; together with the extra frame this gives an unwanted second
    // request a chance to show up before the count is checked.
    RunUntil([] { return true; });
    Frame(0);
    EXPECT_EQ(server.Requests().size(), 1u) << "a second initialisation sends nothing";
}

struct FallbackCase
{
    const char* Name;
    int Status;
    const char* Body;
    const char* DeviceCountry;
    const char* Country;
    int MinimumAge;
};

class AgeGateFallback : public AgeGateTest, public testing::WithParamInterface<FallbackCase>
{
};

TEST_P(AgeGateFallback, UsesTheDeviceCountryAndTheTableWithoutAnAnswer)
{
    const FallbackCase& row = GetParam();
    LoopbackServer server(m_certificate.CertFile(), m_certificate.KeyFile(),
                          [&row](const httplib::Request&, httplib::Response& response)
                          {
                              response.status = row.Status;
                              response.set_content(row.Body, "application/json");
                          });
    m_device.Country = row.DeviceCountry;
    auto gate = InitializedGate(server);
    // A failed request leaves the gate uninitialised, but its country and minimum age can still be
    // read.
    EXPECT_FALSE(gate->IsInitialized());
    EXPECT_TRUE(AnyLineHas("Request failed. Using default minimum age and device country code."));
    EXPECT_EQ(gate->CountryCode(), row.Country);
    EXPECT_EQ(gate->MinimumAge(), row.MinimumAge);
}

// The table gives 0 for KR and 13 for US and NL. Status 200 alone is not enough: OnlyCodeMeaning
// carries a complete NL answer with age 16, yet its error member makes the gate keep US and 13.
INSTANTIATE_TEST_SUITE_P(
    Answers, AgeGateFallback,
    testing::Values(FallbackCase{"KoreaWithoutAnAnswer", 500, "", "KR", "KR", 0},
                    FallbackCase{"UsWithoutAnAnswer", 503, "", "US", "US", 13},
                    FallbackCase{"Unauthorised", 401, "{}", "NL", "NL", 13},
                    FallbackCase{"OnlyCodeMeaning", 200,
                                 R"({"country":"NL","consentAgeForCountry":16,"codeMeaning":"x"})", "US", "US", 13},
                    FallbackCase{"ErrorMembers", 200, R"({"code":"5","codeMeaning":"bad","errorMessage":"no dob"})",
                                 "KR", "KR", 0},
                    FallbackCase{"BodyIsNotJson", 200, "<html>", "US", "US", 13},
                    FallbackCase{"WrongType", 200, R"({"country":7})", "US", "US", 13}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(AgeGateTest, AStalledServiceFailsAtTheLimit)
{
    // Declared empty ahead of stall, because the server needs the handler from stall but has to be
    // destroyed after it. On leaving the test the order is gate, stall, server.
    std::unique_ptr<LoopbackServer> server;
    const Testing::StallingResponder stall(R"({"country":"NL","consentAgeForCountry":16})", "application/json");
    server = std::make_unique<LoopbackServer>(m_certificate.CertFile(), m_certificate.KeyFile(), stall.Handler(),
                                              LoopbackServer::Options{.RecordedRequests = 4});
    AgeGate gate(m_device, 90000, Hosts(*server), [] { return kNow; });
    gate.InitializeAgeGate();
    // Waits until the request has reached the server, so that the limit is hit by a request under
    // way and not by one still unsent.
    RunUntil([&] { return !server->Requests().empty(); });
    // One long frame takes the request past its limit, and the empty frame after it gives the
    // failure a further turn to be reported.
    Frame(91.0);
    Frame(0);
    EXPECT_TRUE(AnyLineHas("Request failed. Using default minimum age and device country code."));
    EXPECT_FALSE(gate.IsInitialized());
}

struct AgeCase
{
    const char* Name;
    year_month_day Birthdate;
    year_month_day Today;
    int Age;
};

class AgeGateAge : public testing::TestWithParam<AgeCase>
{
};

TEST_P(AgeGateAge, CountsWholeYears)
{
    EXPECT_EQ(AgeGate::AgeOn(GetParam().Birthdate, GetParam().Today), GetParam().Age);
}

// A year counts only once the birthday is reached: from 11 May 2013 to 10 May 2026 the years
// differ by 13, but the age is 12. A leap-day birthday falls on 1 March in a common year, so 28
// February 2025 still gives 12. A future birthdate gives 0, not a negative age.
INSTANTIATE_TEST_SUITE_P(
    Dates, AgeGateAge,
    testing::Values(AgeCase{"BirthdayToday", 2013y / May / 10, 2026y / May / 10, 13},
                    AgeCase{"BirthdayTomorrow", 2013y / May / 11, 2026y / May / 10, 12},
                    AgeCase{"LeapDayOnTheLast28February", 2012y / February / 29, 2025y / February / 28, 12},
                    AgeCase{"LeapDayOnTheFirstOfMarch", 2012y / February / 29, 2025y / March / 1, 13},
                    AgeCase{"FutureDate", 2030y / January / 1, 2026y / May / 10, 0}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(AgeGateTest, PassesFromTheMinimumAgeOn)
{
    m_device.Country = "US"; // no answer: 13
    // No hosts are given and InitializeAgeGate is not called, so the device's country and the
    // table decide.
    AgeGate gate(m_device, 90000, {}, [] { return kNow; });
    // On kNow's date, 27 December 2026, this birthdate gives exactly 13 and passes; one day later
    // gives 12 and does not.
    EXPECT_TRUE(gate.AgeGatePassed(2013y / December / 27));
    EXPECT_FALSE(gate.AgeGatePassed(2013y / December / 28));
    EXPECT_FALSE(gate.AgeGatePassed(2030y / January / 1)) << "a future date is age 0";
    m_device.Country = "KR"; // 0
    // The same gate now follows the changed country. With a minimum of 0, even the age 0 of a
    // future date passes.
    EXPECT_TRUE(gate.AgeGatePassed(2030y / January / 1));
}

// CountryOrError is read in two ways, depending on Accepted. ConsentAge is compared for accepted
// rows only, so its 0 in the refused rows checks nothing.
struct AnswerCase
{
    const char* Name;
    const char* Body;
    bool Accepted;
    const char* CountryOrError; // the record's country, or the refusal's message
    int ConsentAge;
};

class AgeGateAnswer : public testing::TestWithParam<AnswerCase>
{
};

TEST_P(AgeGateAnswer, ReadsTheRecordOrRefusesAnErrorAnswer)
{
    const AnswerCase& row = GetParam();
    const auto answer = AgeGate::ReadAnswer(row.Body);
    // Must be an ASSERT: going on after a mismatch would read the error of an accepted answer or
    // the record of a refused one.
    ASSERT_EQ(static_cast<bool>(answer), row.Accepted);
    if (!row.Accepted)
    {
        EXPECT_EQ(answer.Error().Message, row.CountryOrError);
        return;
    }
    EXPECT_EQ(answer->country, row.CountryOrError);
    EXPECT_EQ(answer->consentAgeForCountry, row.ConsentAge);
}

// An error member refuses the answer even beside a valid country, while a null one counts as
// absent. CodeAlone has no errorMessage, so its message is empty. A member of the wrong type, or
// an age of 4294967296, which is 2^32 and too large for 32 bits, makes the whole body an invalid
// response.
INSTANTIATE_TEST_SUITE_P(
    Bodies, AgeGateAnswer,
    testing::Values(
        AnswerCase{"Complete", R"({"country":"NL","consentAgeForCountry":16,"age":1,"isMinor":true})", true, "NL", 16},
        AnswerCase{"OnlyTheCountry", R"({"country":"KR"})", true, "KR", 0},
        AnswerCase{"NullErrorMembersAreAbsent",
                   R"({"country":"NL","consentAgeForCountry":16,"code":null,"errorMessage":null})", true, "NL", 16},
        AnswerCase{"ErrorMessage", R"({"country":"NL","errorMessage":"no dob"})", false, "no dob", 0},
        AnswerCase{"CodeAlone", R"({"code":"5"})", false, "", 0},
        AnswerCase{"CodeOfAnotherType", R"({"code":5})", false, "Invalid response", 0},
        AnswerCase{"AgeOutOfRange", R"({"age":4294967296})", false, "Invalid response", 0},
        AnswerCase{"Empty", "", false, "Invalid response", 0}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Corvane::Platform::Auth
