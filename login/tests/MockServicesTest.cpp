/*
 * Runs the mock Pelvo and Quorrin services on a runtime whose clock moves only when a test
 * advances it. A call reads the shared settings, then either fails at once or leaves a reply
 * waiting until enough game time has passed, which the fixture supplies frame by frame. The tests
 * cover that timing, the replies built from the settings, cancellation when the scene host goes,
 * and the log lines with their masked addresses.
 */
#include "core/Singleton.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "login/services/MockPelvoService.h"
#include "login/services/MockQuorrinService.h"
#include "login/services/ServiceCoroutineUtil.h"
#include "login/tests/FutureOutcome.h"
#include "platform/tests/RecordingStream.h"
#include "protocol/platform/CrmClientActions.msg.h"
#include "protocol/platform/PelvoClientRpc.msg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvane::Platform::ServiceClients
{
namespace
{

namespace Protos = Internal::Protos;
using PelvoClientApis::MockPelvoService;
using PelvoClientApis::MockPelvoServiceSettings;
using QuorrinClientApis::MockQuorrinService;
using QuorrinClientApis::MockQuorrinServiceSettings;
using Ruvadi::Engine::Runtime;

class MockServicesTest : public Debugging::Testing::LogServiceFixture
{
protected:
    void SetUp() override
    {
        LogServiceFixture::SetUp();
        m_log = Record();
        // The delayed replies run on a host object that is looked up in the scene, so a scene is
        // made active before any call.
        m_runtime.SetActiveScene(m_runtime.LoadScene("Map"));
    }

    // One frame of a tenth of a second of game time.
    void Frame()
    {
        // The clock moves before the tick, so that the tick already sees the new time.
        m_clock->Advance(0.1);
        m_runtime.Tick();
    }

    // The frames until the outcome completed (100 at most).
    template <typename T> int FramesUntil(const Auth::Testing::Outcome<T>& outcome)
    {
        int frames = 0;
        // The cap keeps a reply that never arrives from looping forever; the count is then 100. An
        // outcome that is already complete gives 0.
        while (!outcome.Completed && frames < 100)
        {
            Frame();
            ++frames;
        }
        return frames;
    }

    // Keeps the order in which the lines were written, so a test can compare whole sequences.
    [[nodiscard]] std::vector<std::string> InfoLines(std::string_view channel) const
    {
        std::vector<std::string> lines;
        for (const auto& line : m_log->Lines)
            if (line.Channel == channel && line.Level == Debugging::LogLevel::Info)
                lines.push_back(line.Message);
        return lines;
    }

    std::shared_ptr<Debugging::Testing::RecordingStream> m_log;
    std::shared_ptr<Ruvadi::Engine::ManualClock> m_clock = std::make_shared<Ruvadi::Engine::ManualClock>();
    Runtime m_runtime{m_clock, Ruvadi::Engine::AppInfo{}, Ruvadi::Engine::DeviceInfo{}};
    // Makes m_runtime the singleton while the fixture lives. It is declared after the runtime, so
    // it is destroyed first and the former instance is back before the runtime goes.
    Ruvadi::Core::Singleton<Runtime>::Restore m_runtimeSwap = Ruvadi::Core::Singleton<Runtime>::Temp(m_runtime);
    // The fixture and the service share the settings object, so a change made here in mid-test is
    // seen by the next call.
    std::shared_ptr<MockPelvoServiceSettings> m_pelvoSettings = std::make_shared<MockPelvoServiceSettings>();
    MockPelvoService m_pelvo{m_pelvoSettings};
    std::shared_ptr<MockQuorrinServiceSettings> m_quorrinSettings = std::make_shared<MockQuorrinServiceSettings>();
    MockQuorrinService m_quorrin{m_quorrinSettings};
};

TEST_F(MockServicesTest, PelvoServerErrorsFailEveryCallAtOnce)
{
    m_pelvoSettings->ServerErrors = true;
    // Each lambda reads the failure straight after the call, with no frame in between, so a reply
    // that was merely delayed would show an empty failure here.
    const std::vector<std::function<std::string()>> calls = {
        [&] { return Auth::Testing::Watch(m_pelvo.GetMyAccount())->Failure; },
        [&] { return Auth::Testing::Watch(m_pelvo.SetAccountContactSettings("Ada", std::nullopt))->Failure; },
        [&] { return Auth::Testing::Watch(m_pelvo.SendSmsVerificationCodeToNumber("+1", "us", 1, 1))->Failure; },
        [&] { return Auth::Testing::Watch(m_pelvo.UpdatePhoneNumber("+1", "2", "us", "", 1, 1))->Failure; },
        [&] { return Auth::Testing::Watch(m_pelvo.GetPelvoClientSettings("us"))->Failure; },
        [&] { return Auth::Testing::Watch(m_pelvo.CreateSharedLoginToken("d"))->Failure; },
    };
    for (const auto& call : calls)
        EXPECT_EQ(call(), "Faking pelvo is down");
    // The account changed all the same.
    EXPECT_EQ(m_pelvoSettings->FullName, "Ada");
}

TEST_F(MockServicesTest, PelvoRepliesArriveAfterTheirDelayInGameSeconds)
{
    m_pelvoSettings->ServerResponseSeconds = 2;
    const auto account = Auth::Testing::Watch(m_pelvo.GetMyAccount());
    // Twenty frames of a tenth of a second; the routine's wait ends in the frame that reaches two seconds.
    const int frames = FramesUntil(*account);
    // Two seconds at 0.1 a frame make 20 frames. The sum of tenths is not exact in floating point,
    // so one frame more is accepted.
    ASSERT_TRUE(account->Value);
    EXPECT_GE(frames, 20);
    EXPECT_LE(frames, 21);

    // At half speed a frame adds only 0.05 seconds of game time, so the same two seconds need 40
    // frames. The delay follows game time, not the clock.
    m_runtime.SetTimeScale(0.5f);
    const auto slower = Auth::Testing::Watch(m_pelvo.GetMyAccount());
    EXPECT_GE(FramesUntil(*slower), 40);
}

TEST_F(MockServicesTest, PelvoRepliesWaitingWhenTheHostGoesFailAsCancelled)
{
    m_pelvoSettings->ServerResponseSeconds = 5;
    const auto account = Auth::Testing::Watch(m_pelvo.GetMyAccount());
    // One frame covers 0.1 of the five seconds, so the reply is still waiting when its host is
    // destroyed.
    Frame();
    auto* host = Auth::FindSceneHost<PelvoCoroutineUtil>(PelvoCoroutineUtil::ObjectName);
    ASSERT_NE(host, nullptr);
    m_runtime.Destroy(host->Owner());
    // The outcome is read after a further frame. A waiting reply must end in a failure here, so
    // that its caller isn't left pending forever.
    Frame();
    ASSERT_TRUE(account->Completed);
    EXPECT_FALSE(account->Value);
    EXPECT_EQ(account->Failure, "PelvoClientApiCoroutineUtil: DelayedRun was stopped before its wait was over");
}

TEST_F(MockServicesTest, PelvoAccountHasTheContactPointsCountedAtTheCall)
{
    m_pelvoSettings->NumPhoneNumbers = 2;
    m_pelvoSettings->FullName = "Ada";
    m_pelvoSettings->ContactImportDiscoverabilityConsentStatus = Protos::AccountContactSettings_ConsentStatus::OPT_IN;
    m_pelvoSettings->GetMyAccountResponse = Protos::GetMyAccountResponse::Types::Status::ERROR_NOT_FOUND;
    const auto account = Auth::Testing::Watch(m_pelvo.GetMyAccount());
    // Changed while the reply is waiting. The account must still have two contacts, which shows
    // that the count was taken at the call and not at delivery.
    m_pelvoSettings->NumPhoneNumbers = 5;
    FramesUntil(*account);
    ASSERT_TRUE(account->Value);
    ASSERT_EQ(account->Value->Contact.size(), 2u);
    // Contacts are numbered from 0, so the two are Contact0 with +xxxxxxx0 and Contact1 with
    // +xxxxxxx1.
    for (std::size_t i = 0; i < 2; ++i)
    {
        EXPECT_EQ(account->Value->Contact[i].ContactId, "Contact" + std::to_string(i));
        EXPECT_EQ(account->Value->Contact[i].Contact, "+xxxxxxx" + std::to_string(i));
        EXPECT_EQ(account->Value->Contact[i].Type,
                  Protos::GetMyAccountResponse::Types::ContactProto::Types::Type::MASKED_PHONE_NUMBER);
    }
    EXPECT_EQ(account->Value->FullName, "Ada");
    EXPECT_EQ(account->Value->ContactImportDiscoverabilityConsent,
              Protos::AccountContactSettings_ConsentStatus::OPT_IN);
    // The error status travels inside a normal reply: the call succeeds, and the name and contacts
    // are filled in all the same.
    EXPECT_EQ(account->Value->Status, Protos::GetMyAccountResponse::Types::Status::ERROR_NOT_FOUND);
}

TEST_F(MockServicesTest, PelvoOffersSixCountriesWhateverIsAsked)
{
    // The code asked for matches none of the six countries, so the list can't have been filtered
    // by it.
    const auto settings = Auth::Testing::Watch(m_pelvo.GetPelvoClientSettings("zz"));
    FramesUntil(*settings);
    ASSERT_TRUE(settings->Value);
    const auto& countries = settings->Value->PhoneNumberSettings->Country;
    std::vector<std::string> codes;
    // Joins both codes into one text, such as us+1, so that a single comparison checks the pairs
    // and their order.
    for (const auto& country : countries)
        codes.push_back(country.CountryCode + "+" + country.CallingCode);
    EXPECT_EQ(codes, (std::vector<std::string>{"dz+213", "al+355", "us+1", "pm+508", "sa+966", "kr+82"}));
    // The Arabic names sit between a right-to-left embedding and its pop, then a left-to-right mark.
    EXPECT_EQ(countries[0].LocalizedName.rfind("\u202B", 0), 0u);
    EXPECT_TRUE(countries[0].LocalizedName.ends_with("\u202C\u200E"));
    // Index 2 is the us entry, which has no localized name.
    EXPECT_TRUE(countries[2].LocalizedName.empty());
}

TEST_F(MockServicesTest, QuorrinServerErrorsFailAtOnceAndWriteNoInfoLine)
{
    m_quorrinSettings->ServerErrors = true;
    EXPECT_EQ(Auth::Testing::Watch(m_quorrin.DeleteAccount("a@b.c", "en", false))->Failure, "Faking service is down");
    EXPECT_EQ(Auth::Testing::Watch(m_quorrin.DeleteAccountEmailOnFile("en"))->Failure, "Faking service is down");
    EXPECT_EQ(Auth::Testing::Watch(m_quorrin.DataAccess("a@b.c", "en"))->Failure, "Faking service is down");
    // A frame passes before the log is read, so that a line written late would be caught too.
    Frame();
    EXPECT_TRUE(InfoLines("QuorrinClientApi").empty());
}

TEST_F(MockServicesTest, QuorrinRepliesFromItsSettingsAndMasksAddressesInItsLines)
{
    m_quorrinSettings->DeleteAccountEmailOnFileResponseStatus =
        Protos::DeleteAccountEmailOnFileResponse::Types::Status::ERROR_DUPLICATE_REQUEST;
    m_quorrinSettings->DeleteAccountEmailOnFileEmail = "on.file@example.com";
    m_quorrinSettings->DeleteAccountEmailOnFileHasAppleProvider = true;
    m_quorrinSettings->DeleteAccountErrorMessage = "late";
    // The three calls start before any frame runs, and their Info lines are expected in this same
    // order.
    const auto onFile = Auth::Testing::Watch(m_quorrin.DeleteAccountEmailOnFile("th"));
    const auto deletion = Auth::Testing::Watch(m_quorrin.DeleteAccount("player@example.com", "th", true));
    const auto access = Auth::Testing::Watch(m_quorrin.DataAccess("player@example.com", "nl"));
    FramesUntil(*access);
    ASSERT_TRUE(onFile->Value && deletion->Value && access->Value);
    EXPECT_EQ(onFile->Value->Status, Protos::DeleteAccountEmailOnFileResponse::Types::Status::ERROR_DUPLICATE_REQUEST);
    EXPECT_EQ(onFile->Value->ConfirmationEmail, "on.file@example.com");
    EXPECT_TRUE(onFile->Value->HasAppleProvider);
    EXPECT_EQ(deletion->Value->ErrorMessage, "late");
    EXPECT_EQ(InfoLines("QuorrinClientApi"),
              (std::vector<std::string>{"Run mock DeleteAccountEmailOnFile: th",
                                        "Run mock DeleteAccount: p***@example.com, th, True",
                                        "Run mock DataAccess: p***@example.com, nl"}));
    for (const auto& line : m_log->Lines)
        EXPECT_EQ(line.Message.find("player@"), std::string::npos) << line.Message;
}

} // namespace
} // namespace Corvane::Platform::ServiceClients
