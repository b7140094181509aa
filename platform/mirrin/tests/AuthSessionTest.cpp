/*
 * Drives the auth manager through a fake plug-in and checks the events its listeners see, the
 * calls that reach the plug-in and the lines it logs. A test starts a session, then raises native
 * events with Emit or releases a credential with HeldSource::Answer. Both travel through queues,
 * so their effects show after Frame, which is why most checks follow one. Two tests split that
 * path into DeliverPending and ProcessOnMain, to stop the session or the plug-in while an event is
 * waiting.
 */
#include "platform/mirrin/AuthManager.h"
#include "platform/mirrin/DeveloperTokenAuthSource.h"
#include "platform/mirrin/IAuthManager.h"
#include "platform/mirrin/IAuthSource.h"
#include "platform/mirrin/tests/PluginFixture.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace Corvane::Platform::Mirrin::Testing
{
namespace
{
using testing::ElementsAre;

// A source whose answer the test releases when it wants (to race a session change).
class HeldSource final : public IAuthSource
{
public:
    explicit HeldSource(std::string provider, std::string account = "player")
        : m_provider(std::move(provider)), m_account(std::move(account))
    {
    }
    std::string AuthenticationProviderId() const override { return m_provider; }
    std::string AccountName() const override { return m_account; }
    void GetCredentials(CredentialCallback callback) override { Pending.push_back(std::move(callback)); }
    void ClearCredentials() override { ++Cleared; }
    // Answers the oldest request still waiting. A request must be waiting, since front() on an
    // empty vector is undefined.
    void Answer(std::optional<std::vector<std::uint8_t>> credential)
    {
        // The callback leaves the list before it runs, so a callback that asks for credentials
        // again finds Pending in a consistent state.
        auto callback = std::move(Pending.front());
        Pending.erase(Pending.begin());
        callback(std::move(credential));
    }
    std::vector<CredentialCallback> Pending;
    int Cleared = 0;

private:
    std::string m_provider;
    std::string m_account;
};

// Auth points into the running plug-in and must not be used after m_runtime->Quit().
class AuthSessionTest : public PluginFixture
{
protected:
    void SetUp() override
    {
        PluginFixture::SetUp();
        Auth = &Start().AuthManager();
        Auth->AddAuthEvents([this](AuthEvent event) { Events.push_back(event); });
    }
    void Emit(NativeChannelAuthEvent event) { Fake.EmitAuthEvent(static_cast<std::uint32_t>(event)); }
    // The zeroed buffer reads as an empty string if the fake writes nothing into it.
    std::string Server() const
    {
        char text[128] = {};
        Fake.GetServer(text, sizeof(text));
        return text;
    }

    IAuthManager* Auth = nullptr;
    std::vector<AuthEvent> Events;
};

TEST_F(AuthSessionTest, DeveloperLoginIsAuthorizedWithoutTheCredentialInAnyCapture)
{
    const std::string token = "dev-secret-token";
    Auth->StartSession("127.0.0.1:9100", std::make_shared<DeveloperTokenAuthSource>(token, "dev@example.org", Queue));
    EXPECT_TRUE(Events.empty()); // listeners never run inside StartSession
    Frame();                     // the credential answer reaches the plug-in
    Frame();                     // its GotAuthToken comes back
    EXPECT_THAT(Events, ElementsAre(AuthEvent::SessionStarted, AuthEvent::AuthorizationPending, AuthEvent::Authorized));
    EXPECT_EQ(Server(), "127.0.0.1:9100");
    const auto log = CallLog();
    // The server has to be set before the token is requested. A missing SetServer line fails here
    // too, because npos is the largest value.
    EXPECT_LT(log.find("KestroServerSetServer 127.0.0.1:9100"), log.find("KestroServerRequestAuthToken developer"));
    // The log may show the size of the credential but not its content. Here the size is 35: 2 + 16
    // bytes for the token field and 2 + 15 for the account field.
    EXPECT_NE(
        log.find("bytes=" + std::to_string(DeveloperTokenAuthSource::CreateRequest(token, "dev@example.org").size())),
        std::string::npos);
    EXPECT_EQ(log.find(token), std::string::npos);
    EXPECT_EQ(log.find("dev@example.org"), std::string::npos);
    for (const auto& line : Lines())
        EXPECT_EQ(line.Text.find(token), std::string::npos) << line.Text;
    // The log hides the bytes, so the digest is the evidence that a credential reached the
    // plug-in.
    EXPECT_NE(Fake.LastCredentialDigest(), 0u);
}

// The source is left unanswered, so the failures come from Emit alone. Three of them are absorbed
// without an event; the fourth gives Unauthorized and then SessionStopped, and clears the server
// on both the plug-in's and the manager's side.
TEST_F(AuthSessionTest, SessionSurvivesThreeFailedTokenRequestsAndEndsAtTheFourth)
{
    auto source = std::make_shared<HeldSource>("guest");
    Auth->StartSession("host:1", source);
    for (int i = 0; i < 3; ++i)
        Emit(NativeChannelAuthEvent::AuthTokenRequestFailed);
    Frame();
    EXPECT_THAT(Events, ElementsAre(AuthEvent::SessionStarted, AuthEvent::AuthorizationPending));
    Emit(NativeChannelAuthEvent::AuthTokenRequested); // after a failure: no second pending
    Emit(NativeChannelAuthEvent::AuthTokenRequestFailed);
    Frame();
    EXPECT_THAT(Events, ElementsAre(AuthEvent::SessionStarted, AuthEvent::AuthorizationPending, AuthEvent::Unauthorized,
                                    AuthEvent::SessionStopped));
    EXPECT_NE(CallLog().find("KestroServerTerminateSession"), std::string::npos);
    EXPECT_EQ(Server(), "");
    EXPECT_EQ(Auth->ServerHostPort(), "");
}

// The two accounts differ but mask to the same text, so the second start is refused with a line
// that looks like the first session's. The counts are of lines, not of occurrences within a line.
TEST_F(AuthSessionTest, SessionLinesShowTheAccountNameMasked)
{
    Auth->StartSession("host:1", std::make_shared<HeldSource>("google", "player.one@example.com"));
    Auth->StartSession("host:1", std::make_shared<HeldSource>("google", "player.two@example.com"));
    const auto lines = Lines();
    const auto has = [&](std::string_view text)
    {
        return std::count_if(lines.begin(), lines.end(),
                             [&](const LoggedLine& line) { return line.Text.find(text) != std::string::npos; });
    };
    EXPECT_EQ(has("Session start [server: host:1, auth source: google, acct name: p***@example.com]"), 1);
    EXPECT_EQ(has("already in progress"), 1);
    EXPECT_EQ(has("acct name: p***@example.com] already in progress"), 1);
    EXPECT_EQ(has("player.one"), 0);
}

struct MaskCase
{
    const char* Name;
    std::string Account;
    std::string Masked;
};

// The rule the cases pin down: the first character, then three asterisks, then the part from the
// last '@' on, if there is one after the first character. An empty name stays empty, so it is not
// mistaken for a hidden one.
class AccountNameMask : public testing::TestWithParam<MaskCase>
{
};

TEST_P(AccountNameMask, KeepsTheFirstCharacterAndTheDomain)
{
    EXPECT_EQ(AuthManager::MaskedAccountName(GetParam().Account), GetParam().Masked);
}

// "@example.com" gives "@***" because an '@' in first place is the kept character, not the start
// of a domain. The multi-byte case keeps both bytes of its first character; cutting after one byte
// would leave invalid UTF-8 in the log. The last argument names the cases, and such names must be
// unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, AccountNameMask,
    testing::Values(MaskCase{"Email", "player.one@example.com", "p***@example.com"},
                    MaskCase{"PlainName", "developer", "d***"}, MaskCase{"Empty", "", ""},
                    MaskCase{"OneCharacter", "x", "x***"}, MaskCase{"StartsWithAt", "@example.com", "@***"},
                    MaskCase{"LastAtCounts", "a@b@example.com", "a***@example.com"},
                    MaskCase{"MultiByteFirstCharacter", "\xc3\xa9lise@example.com", "\xc3\xa9***@example.com"}),
    [](const auto& info) { return std::string(info.param.Name); });

// The denial outlives its session: a later session on the same manager still announces its start
// and its pending state, but the token event that would authorize it is ignored and logged.
TEST_F(AuthSessionTest, AccessDeniedIsADeadEndForLaterSessions)
{
    auto source = std::make_shared<HeldSource>("guest");
    Auth->StartSession("host:1", source);
    Emit(NativeChannelAuthEvent::AccessDenied);
    Frame();
    // A denial also tells the source, once, to drop its credentials.
    EXPECT_EQ(source->Cleared, 1);
    EXPECT_THAT(Events, ElementsAre(AuthEvent::SessionStarted, AuthEvent::AuthorizationPending, AuthEvent::AccessDenied,
                                    AuthEvent::SessionStopped));
    Events.clear();
    Auth->StartSession("host:1", std::make_shared<HeldSource>("guest"));
    Emit(NativeChannelAuthEvent::GotAuthToken);
    Frame();
    EXPECT_THAT(Events, ElementsAre(AuthEvent::SessionStarted, AuthEvent::AuthorizationPending));
    EXPECT_TRUE(Logged("Event: GotAuthToken IGNORED"));
}

// An answer belongs to the session that asked for it. The first source answers with three bytes
// after its session has ended, and nothing is requested; the second source's single byte then goes
// out under its own provider, guest.
TEST_F(AuthSessionTest, CredentialOfAnEndedSessionIsNeverSentForTheNextOne)
{
    auto first = std::make_shared<HeldSource>("google");
    auto second = std::make_shared<HeldSource>("guest");
    Auth->StartSession("host:1", first);
    Auth->StopSession();
    Auth->StartSession("host:2", second);
    first->Answer(std::vector<std::uint8_t>{1, 2, 3});
    Frame();
    EXPECT_EQ(CallLog().find("KestroServerRequestAuthToken"), std::string::npos);
    EXPECT_TRUE(Logged("Dropping a credential answer of an ended session"));
    second->Answer(std::vector<std::uint8_t>{4});
    Frame();
    EXPECT_NE(CallLog().find("KestroServerRequestAuthToken guest bytes=1"), std::string::npos);
}

TEST_F(AuthSessionTest, NoCredentialEndsTheSession)
{
    auto source = std::make_shared<HeldSource>("guest");
    Auth->StartSession("host:1", source);
    // An empty optional is how a source reports that it has no credential.
    source->Answer(std::nullopt);
    Frame();
    EXPECT_TRUE(Logged("Failed to get credentials. Ending the session"));
    EXPECT_EQ(Events.back(), AuthEvent::SessionStopped);
}

// A null source, a null server name and a stop without a session raise no event. A start during a
// running session is refused, and the line names the running session (guest on host:1), not the
// refused one.
TEST_F(AuthSessionTest, BadStartsChangeNothing)
{
    Auth->StartSession("host:1", nullptr);
    Auth->StartSession(std::nullopt, std::make_shared<HeldSource>("guest"));
    Auth->StopSession();
    Frame();
    EXPECT_TRUE(Events.empty());
    EXPECT_TRUE(Logged("The auth source cannot be null"));
    EXPECT_TRUE(Logged("The server name cannot be null"));
    Auth->StartSession("host:1", std::make_shared<HeldSource>("guest"));
    Auth->StartSession("host:2", std::make_shared<HeldSource>("google"));
    EXPECT_TRUE(Logged("Session [server: host:1, auth source: guest, acct name: p***] already in progress"));
}

// SessionFailed is announced as Unauthorized but, unlike the fourth failed token request, leaves
// the session open, so a later token still authorizes it. The second GotAuthToken adds no second
// Authorized.
TEST_F(AuthSessionTest, SessionFailedKeepsTheSessionAndUnknownEventsAreReported)
{
    Auth->StartSession("host:1", std::make_shared<HeldSource>("guest"));
    Emit(NativeChannelAuthEvent::SessionFailed);
    Fake.EmitAuthEvent(12);
    Emit(NativeChannelAuthEvent::GotAuthToken);
    Emit(NativeChannelAuthEvent::GotAuthToken);
    Frame();
    EXPECT_THAT(Events, ElementsAre(AuthEvent::SessionStarted, AuthEvent::AuthorizationPending, AuthEvent::Unauthorized,
                                    AuthEvent::Authorized));
    EXPECT_TRUE(Logged("Unhandled Event: 12 IGNORED"));
    EXPECT_EQ(Auth->ServerHostPort(), "host:1");
}

TEST_F(AuthSessionTest, EventQueuedBeforeStopIsDropped)
{
    Auth->StartSession("host:1", std::make_shared<HeldSource>("guest"));
    Emit(NativeChannelAuthEvent::GotAuthToken);
    Fake.DeliverPending(); // queued on the main thread, not yet run
    // The stop comes between queueing and running. The token event must then be discarded, while
    // the notices of the start and the stop still arrive in order.
    Auth->StopSession();
    Queue.ProcessOnMain(10);
    EXPECT_THAT(Events,
                ElementsAre(AuthEvent::SessionStarted, AuthEvent::AuthorizationPending, AuthEvent::SessionStopped));
}

// The queue outlives the plug-in, so work left in it must notice that its manager is gone. Even
// the SessionStarted notice queued by StartSession is dropped, which is why Events stays empty.
TEST_F(AuthSessionTest, WorkLeftInTheQueueAfterThePluginStopsDoesNothing)
{
    Auth->StartSession("host:1", std::make_shared<HeldSource>("guest"));
    Emit(NativeChannelAuthEvent::GotAuthToken);
    Fake.DeliverPending();
    m_runtime->Quit(); // the plug-in object and its managers go
    Queue.ProcessOnMain(10);
    EXPECT_TRUE(Events.empty());
}

} // namespace
} // namespace Corvane::Platform::Mirrin::Testing
