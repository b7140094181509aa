// The account links' services over the fake backend's login actions: the three actions with their timings at the
// plug-in stand-in, the link step's token checks (a cancelled sign-in and a token result without a token send
// nothing), the failure table of the links with its toasts, the cache, the unlink rule for the current login, the
// manager's references and the offline twins.

#include "contacts/crossgame/AccountLinkHelperService.h"
#include "contacts/crossgame/AccountLinkManager.h"
#include "contacts/crossgame/AccountLinkService.h"
#include "contacts/crossgame/MockAccountLinkService.h"
#include "contacts/crossgame/MockTokenProviderService.h"
#include "contacts/crossgame/ProviderInfoHelper.h"
#include "contacts/crossgame/tests/AccountLinkTestScene.h"
#include "login/providers/AppleTokenProvider.h"
#include "login/providers/FacebookTokenProvider.h"
#include "login/providers/GoogleTokenProvider.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Corvane::Platform::CrossGameSocial::Internal
{
namespace
{

namespace Protos = Platform::Internal::Protos;
using Ruvadi::Plugin::FakeGame::FakeLoginActionAnswer;
using Ruvadi::Plugin::FakeGame::FakeLoginActionServer;

// The fake server's ids for the three login actions. The tests use them to script answers, to
// count what was sent and to recognise an action in a recorded RPC.
constexpr std::int32_t kAdd = FakeLoginActionServer::kAddLoginAction;
constexpr std::int32_t kRemove = FakeLoginActionServer::kRemoveLoginAction;
constexpr std::int32_t kList = FakeLoginActionServer::kListLoginAction;

std::vector<std::string> Logins(const PlayerLoginDetails& details)
{
    std::vector<std::string> logins;
    for (const auto& login : details.ProviderLoginDetails())
        logins.push_back(login.ProviderId + " " + login.Email);
    return logins;
}

// The scene plus a registered manager and a helper built on the same locator, so that tests can
// either go through the helper or drive an AccountLinkService directly on m_rpc.
class AccountLinkTest : public Testing::AccountLinkScene
{
protected:
    // The order matters: the scene comes first because Host and Locator() belong to it, then the
    // manager is initialised and registered, and the helper is built last. A helper constructed
    // while no manager is registered answers its calls with failures.
    void SetUp() override
    {
        AccountLinkScene::SetUp();
        Manager = &Host->AddComponent<AccountLinkManager>();
        Manager->Initialize(Locator());
        // The cast registers the manager under its interface, which is the type that a later
        // RemoveInstance names to take it away again.
        Locator().AddInstance<IAccountLinkManager>(static_cast<IAccountLinkManager*>(Manager));
        Helper = std::make_unique<AccountLinkHelperService>(Locator());
    }
    void TearDown() override
    {
        // The helper was built on the scene's locator, so it goes before the scene is torn down.
        // The reset does nothing when a test has already dropped the helper.
        Helper.reset();
        AccountLinkScene::TearDown();
    }
    // Runs a whole Google link through the helper, from the token request to the finished outcome.
    // What the sign-in yields is decided by the scripted Tokens, so a test changes those before
    // calling this.
    std::shared_ptr<SocialClientApis::Testing::Outcome<PlayerLoginDetails>> LinkGoogle()
    {
        // The helper gets only a raw pointer to the options. This local owns them and outlives the
        // call to Finish, so they stay valid for as long as the link runs.
        const auto options = ProviderInfoHelper::GetTokenRequestOptions(ProviderType::GOOGLE);
        return Finish(Helper->AddLinkedLogin("google", options.get()));
    }

    // Points at the component added to Host in SetUp and does not own it. The helper below is
    // owned here, so a test can destroy it while a request is still pending.
    AccountLinkManager* Manager = nullptr;
    std::unique_ptr<AccountLinkHelperService> Helper;
};

// Uses the service without the helper, so the three calls written here are the only source of RPCs
// and their order is known.
TEST_F(AccountLinkTest, EveryLinkActionTravelsWithTheLinkTimings)
{
    AccountLinkService links(m_rpc);

    const auto listed = Finish(links.GetLinkedLogins());
    ASSERT_TRUE(listed->Value) << listed->Failure;
    EXPECT_TRUE(listed->Value->Success);
    const auto added = Finish(links.AddLinkedLogin("google", Tokens.GoogleToken().SerializedToken().value()));
    ASSERT_TRUE(added->Value) << added->Failure;
    EXPECT_TRUE(added->Value->Success);
    const auto removed = Finish(links.RemoveLinkedLogin("google"));
    ASSERT_TRUE(removed->Value) << removed->Failure;
    EXPECT_TRUE(removed->Value->Success);

    // An exact count: a repeated or additional request would fail here. It is an assertion because
    // the loop below reads the records 0 to 2.
    ASSERT_EQ(Fake.SentRpcCount(), 3);
    // In the order of the calls above, so record 0 must be the list, record 1 the add and record 2
    // the removal.
    const std::int32_t methods[] = {kList, kAdd, kRemove};
    for (std::int32_t i = 0; i < 3; ++i)
    {
        Mirrin::Native::KestroFakeSentRpc sent{};
        Fake.GetSentRpc(i, &sent);
        EXPECT_EQ(sent.methods[0], methods[i]);
        // The timings are in milliseconds: ten seconds until the timeout and one second between
        // retries, the same for all three actions. The action id is printed so that a failure
        // tells which of them differs.
        EXPECT_EQ(sent.timeoutMs, 10000) << methods[i];
        EXPECT_EQ(sent.retryDelayMs, 1000) << methods[i];
    }
}

TEST_F(AccountLinkTest, TheAddRequestCarriesTheProviderAndItsTokenMessageOnly)
{
    AccountLinkService links(m_rpc);
    const std::string token = Tokens.GoogleToken().SerializedToken().value();

    ASSERT_TRUE(Finish(links.AddLinkedLogin("google", token))->Value);

    // The body is read in two steps: a call without a buffer returns the size, and the second call
    // fills a vector of that size.
    std::vector<std::uint8_t> body(static_cast<std::size_t>(Fake.GetSentRpcBody(0, nullptr, 0)));
    Fake.GetSentRpcBody(0, body.data(), static_cast<std::int32_t>(body.size()));
    const auto request = Protos::AddLoginActionProto::ParseFrom(std::string(body.begin(), body.end()));
    ASSERT_TRUE(request);
    EXPECT_EQ(request->AuthProviderId, "google");
    // The serialized token has to arrive unchanged, as the inner message of the request.
    EXPECT_EQ(request->InnerMessage, token);
    // The provider travels as its text id alone, and the numeric field keeps its zero.
    EXPECT_EQ(request->IdentityProvider, 0);
}

TEST_F(AccountLinkTest, ALinkAddsTheProviderReleasesTheTokenAndKeepsTheNewLogins)
{
    // Listing first shows the starting state, one Facebook login, so that the Google entry below
    // can only come from the link.
    const auto listed = Finish(Helper->GetLinkedLogins());
    ASSERT_TRUE(listed->Value) << listed->Failure;
    EXPECT_EQ(Logins(*listed->Value), (std::vector<std::string>{"facebook player.two@example.com"}));

    const auto linked = LinkGoogle();

    ASSERT_TRUE(linked->Value) << linked->Failure;
    const std::vector<std::string> both{"facebook player.two@example.com", "google wren@example.com"};
    EXPECT_EQ(Logins(*linked->Value), both);
    // The cache has to hold the new pair without the test asking for the list again.
    ASSERT_TRUE(Helper->CachedLoginDetails());
    EXPECT_EQ(Logins(*Helper->CachedLoginDetails()), both);
    // One link asks for one token, passes the provider's options along and releases the token
    // once. A second entry or release would mean the sign-in was handled twice.
    EXPECT_EQ(Tokens.Requests, (std::vector<std::string>{"google"}));
    EXPECT_EQ(Tokens.WithOptions, (std::vector<bool>{true}));
    EXPECT_EQ(Tokens.Releases, 1);
    EXPECT_EQ(ToastKey(), "");
}

// What the token providers answer before anything is sent.
struct TokenCase
{
    // Becomes the last part of the test's name through the generator at the end of the table, so
    // it must be unique there and made of letters, digits or underscores.
    const char* Name;
    std::function<Auth::TokenProviderResult(Testing::ScriptedTokenProviders&)> Result; // null: the request fails
    // True for the cancelled sign-in only: the link then completes with the logins as they were
    // instead of failing.
    bool Succeeds;
    const char* Failure; // the link's failure text
};

class AccountLinkTokenTest : public AccountLinkTest, public testing::WithParamInterface<TokenCase>
{
};

// Covers the ways a sign-in can end without a usable token. Whatever the outcome, no add may be
// sent, no toast may appear and the cached logins must remain.
TEST_P(AccountLinkTokenTest, ATokenThatIsNoLoginSendsNothing)
{
    const auto& row = GetParam();
    // Fills the cache before the link. The cancelled case needs logins to answer with, and the
    // last two expectations need something that could have been lost.
    ASSERT_TRUE(Finish(Helper->GetLinkedLogins())->Value);
    Tokens.Answer = [this, &row](const std::string&)
    {
        // Separates two kinds of failure. Without a Result the future itself fails, and its
        // exception's text becomes the link's failure. Otherwise the future succeeds, and the
        // result inside it may still report an unsuccessful sign-in.
        if (!row.Result)
            return Promises::PromiseUtil::GetFailedFuture<Auth::TokenProviderResult>(
                Promises::MakeException<std::runtime_error>("The sign-in page could not be shown"));
        return Promises::PromiseUtil::GetSucceededFuture(row.Result(Tokens));
    };

    const auto linked = LinkGoogle();

    ASSERT_TRUE(linked->Completed);
    EXPECT_EQ(linked->Value.has_value(), row.Succeeds) << linked->Failure;
    if (row.Succeeds)
        EXPECT_EQ(Logins(*linked->Value), (std::vector<std::string>{"facebook player.two@example.com"}));
    else
        EXPECT_EQ(linked->Failure, row.Failure);
    // Counts the add action alone, because the list request that filled the cache has already been
    // sent.
    EXPECT_EQ(Sent(kAdd), 0);
    EXPECT_EQ(ToastKey(), "");
    ASSERT_TRUE(Helper->CachedLoginDetails());
    EXPECT_EQ(Helper->CachedLoginDetails()->ProviderLoginDetails().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AccountLinkTokenTest,
    testing::Values(
        TokenCase{"Cancelled",
                  [](Testing::ScriptedTokenProviders&)
                  {
                      // Built from a text just like the unsuccessful result in the next row. Only
                      // the WasCanceled flag set below turns the failure into a quiet completion.
                      Auth::TokenProviderResult cancelled("The player closed the sign-in page");
                      cancelled.WasCanceled = true;
                      return cancelled;
                  },
                  true, ""},
        TokenCase{"Unsuccessful",
                  [](Testing::ScriptedTokenProviders&) { return Auth::TokenProviderResult("Sign-in failed: network"); },
                  false, "Get Token failed with error: Sign-in failed: network"},
        TokenCase{"SuccessfulWithoutAToken",
                  [](Testing::ScriptedTokenProviders&)
                  {
                      // Claims success but carries no token. The row after the next one carries a
                      // value of a type that is no token message, and both must end in the same
                      // failure text.
                      Auth::TokenProviderResult empty;
                      empty.Success = true;
                      return empty;
                  },
                  false, "Get Token failed with error: the google token provider answered success without a token"},
        TokenCase{"SuccessfulWithAnUnknownMessage",
                  [](Testing::ScriptedTokenProviders&)
                  { return Auth::TokenProviderResult(std::any(std::string("not a token message")), nullptr); },
                  false, "Get Token failed with error: the google token provider answered success without a token"},
        TokenCase{"RequestFailed", nullptr, false, "The sign-in page could not be shown"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Builds a registry of its own around the offline token provider but keeps the real m_rpc. A link
// that went on after the token step would therefore show up as a sent RPC.
TEST_F(AccountLinkTest, TheOfflineTokenProvidersTokenlessSuccessIsRefusedAndSendsNothing)
{
    MockTokenProviderService offline;
    // Declared before the registry and the helper, so it is destroyed after both of them, which
    // hold or reach it by pointer.
    auto registry = std::make_unique<CrossGameServiceRegistry>(CrossGameHostServices{
        .RpcManager = m_rpc, .DeviceManager = nullptr, .AuthService = &Auth, .TokenProviderService = &offline});
    auto& manager = Host->AddComponent<AccountLinkManager>();
    manager.Initialize(registry->Locator());
    registry->Locator().AddInstance<IAccountLinkManager>(static_cast<IAccountLinkManager*>(&manager));
    AccountLinkHelperService helper(registry->Locator());

    // Null options are accepted here: the link still reaches the token provider and fails on its
    // answer.
    const auto linked = Finish(helper.AddLinkedLogin("google", nullptr));

    EXPECT_EQ(linked->Failure,
              "Get Token failed with error: the google token provider answered success without a token");
    EXPECT_EQ(Fake.SentRpcCount(), 0);
    EXPECT_EQ(offline.RegisteredTokenProviders(), (std::vector<std::string>{"facebook", "google", "apple"}));
}

// The failure table of the links: the scripted answer of the action, the text the operation fails with, the toast.
struct FailureCase
{
    const char* Name;
    // Chooses both the action whose answer is scripted and the helper call that the test makes.
    std::int32_t Action;
    FakeLoginActionAnswer Answer;
    // Compared as a prefix, so a row can leave out whatever detail follows, as "Request was
    // cancelled: " does.
    const char* Failure; // the start of the failure's text
    const char* Toast;   // "" for none
};

class AccountLinkFailureTest : public AccountLinkTest, public testing::WithParamInterface<FailureCase>
{
};

// Starts each row from two cached logins, scripts one bad answer, runs the matching operation and
// then compares the text, the toast and the cache.
TEST_P(AccountLinkFailureTest, EachFailureHasItsTextAndToastAndKeepsTheCache)
{
    const auto& row = GetParam();
    ASSERT_TRUE(LinkGoogle()->Value); // two logins cached, so a removal is possible
    // A copy, not a reference, since the cache itself is what the operation might change.
    const auto before = *Helper->CachedLoginDetails();
    // Scripted only after the first link, which needs an ordinary answer to the same add action.
    Actions->Script(row.Action, {row.Answer});

    std::shared_ptr<SocialClientApis::Testing::Outcome<PlayerLoginDetails>> outcome;
    if (row.Action == kAdd)
    {
        // A different address, so the second link does not present the login that is already
        // linked. The scripted answer decides how it ends.
        Tokens.Email = "another@example.com";
        outcome = LinkGoogle();
    }
    else if (row.Action == kRemove)
        outcome = Finish(Helper->RemoveLinkedLogin("google"));
    else
        outcome = Finish(Helper->GetLinkedLogins());

    ASSERT_TRUE(outcome->Completed);
    EXPECT_FALSE(outcome->Value);
    // Searching backwards from position 0 can match only at the start of the text, so a result of
    // 0 means the failure begins with the row's text.
    EXPECT_EQ(outcome->Failure.rfind(row.Failure, 0), 0u) << outcome->Failure;
    EXPECT_EQ(ToastKey(), row.Toast);
    ASSERT_TRUE(Helper->CachedLoginDetails());
    EXPECT_EQ(*Helper->CachedLoginDetails(), before);
}

// The refusal number is read per action: 1 is AUTH_FAILURE for an add but LOGIN_NOT_REMOVABLE for
// a removal, and 2 is LOGIN_TAKEN or ERROR_UNKNOWN. A number outside the enumeration, such as 9,
// is printed as it is and gets the general add toast. Transport failures and every failed list
// stay without a toast.
INSTANTIATE_TEST_SUITE_P(
    Cases, AccountLinkFailureTest,
    testing::Values(
        FailureCase{"ListRefused", kList, FakeLoginActionAnswer::Refused(0), "Failed to get linked logins.", ""},
        FailureCase{"ListTransport", kList, FakeLoginActionAnswer::RpcFailure(6), "Failed to get linked logins.", ""},
        FailureCase{"AddTaken", kAdd, FakeLoginActionAnswer::Refused(2), "Failed to add login with result: LOGIN_TAKEN",
                    "login_taken_error_message"},
        FailureCase{"AddAuthFailure", kAdd, FakeLoginActionAnswer::Refused(1),
                    "Failed to add login with result: AUTH_FAILURE", "add_login_error_message"},
        FailureCase{"AddUnknown", kAdd, FakeLoginActionAnswer::Refused(3),
                    "Failed to add login with result: ERROR_UNKNOWN", "add_login_error_message"},
        FailureCase{"AddStatusOutsideTheEnumeration", kAdd, FakeLoginActionAnswer::Refused(9),
                    "Failed to add login with result: 9", "add_login_error_message"},
        FailureCase{"AddTransport", kAdd, FakeLoginActionAnswer::RpcFailure(6),
                    "Request failed: ServerError. Action id: 5008", ""},
        FailureCase{"AddCancelledRequest", kAdd, FakeLoginActionAnswer::RpcFailure(10), "Request was cancelled: ", ""},
        FailureCase{"RemoveNotRemovable", kRemove, FakeLoginActionAnswer::Refused(1),
                    "Failed to remove login with result: LOGIN_NOT_REMOVABLE", "login_not_removable_error_message"},
        FailureCase{"RemoveUnknown", kRemove, FakeLoginActionAnswer::Refused(2),
                    "Failed to remove login with result: ERROR_UNKNOWN", "remove_login_error_message"},
        FailureCase{"RemoveTransport", kRemove, FakeLoginActionAnswer::RpcFailure(5),
                    "Request failed: DispatchError. Action id: 5009", ""}),
    [](const auto& info) { return std::string(info.param.Name); });

// Nothing is scripted here: the refusals come from the fake's own account rules, which keeps those
// in step with the failure table above.
TEST_F(AccountLinkTest, TheFakeRefusesALoginOfAnotherAccountAndTheAccountsLastLogin)
{
    // A Google login that another account signed in with is taken.
    Auth::Token::GoogleToken other;
    // The address has to be the one that LinkGoogle signs in with, otherwise the link would not
    // collide with the other account.
    other.IdToken = Ruvadi::Engine::FixtureTokens::MakeGoogleIdToken(
        "wren@example.com", Testing::ScriptedTokenProviders::kFarFutureSeconds);
    (void)Login->AnswerToken("google", other.ToByteArray(), false);
    Corvane::Platform::Auth::Token::FbTokenProto facebook;
    facebook.Token =
        Ruvadi::Engine::FixtureTokens::MakeFacebookAccessToken(1, Testing::ScriptedTokenProviders::kFarFutureSeconds);
    (void)Login->AnswerToken("facebook", facebook.ToByteArray(), false);

    EXPECT_EQ(LinkGoogle()->Failure, "Failed to add login with result: LOGIN_TAKEN");
    EXPECT_EQ(ToastKey(), "login_taken_error_message");
    // Hides the first toast, so that the key read after the removal cannot be left over from the
    // refused link.
    Parts.Errors.Get()->Hide();
    // The Google link was refused, so Facebook is still the account's only login and the fake will
    // not remove it.
    EXPECT_EQ(Finish(Helper->RemoveLinkedLogin("facebook"))->Failure,
              "Failed to remove login with result: LOGIN_NOT_REMOVABLE");
    EXPECT_EQ(ToastKey(), "login_not_removable_error_message");
}

TEST_F(AccountLinkTest, AnUnlinkLeavesTheOtherLoginsAndTheCurrentLoginMayNotBeUnlinked)
{
    ASSERT_TRUE(LinkGoogle()->Value);
    // Two logins are linked at this point, so Facebook is not refused for being the last one. It
    // is refused as the login in current use, while Google may go.
    EXPECT_FALSE(Helper->AllowUnlinkLogin("facebook"));
    EXPECT_TRUE(Helper->AllowUnlinkLogin("google"));

    const auto removed = Finish(Helper->RemoveLinkedLogin("google"));

    ASSERT_TRUE(removed->Value) << removed->Failure;
    EXPECT_EQ(Logins(*removed->Value), (std::vector<std::string>{"facebook player.two@example.com"}));
    // The value handed to the caller and the cache must agree after a removal, just as after a
    // link.
    EXPECT_EQ(*Helper->CachedLoginDetails(), *removed->Value);
}

TEST_F(AccountLinkTest, AReplyAfterTheServiceHasGoneCompletesItsFutureAndWritesNothing)
{
    // Watch only records the outcome. The request is still pending when the helper is destroyed on
    // the next line, and FinishOutcome then brings the reply in.
    auto outcome = SocialClientApis::Testing::Watch(Helper->GetLinkedLogins());
    Helper.reset();
    FinishOutcome(*outcome);
    // The caller still gets its list, so the reply's handling must complete the future without
    // relying on the destroyed helper.
    ASSERT_TRUE(outcome->Value) << outcome->Failure;
    EXPECT_EQ(outcome->Value->ProviderLoginDetails().size(), 1u);
}

TEST_F(AccountLinkTest, OutsideTheWidgetsLifeTheHelperFindsNoManagerAndSendsNothing)
{
    Locator().RemoveInstance<IAccountLinkManager>();
    // A new helper is needed because the fixture's own was built while the manager was still
    // registered.
    AccountLinkHelperService helper(Locator());

    // The failure arrives through the future and names the missing interface, so a caller can
    // treat it like any other failed request.
    EXPECT_EQ(Finish(helper.GetLinkedLogins())->Failure,
              "AccountLinkHelperService has no IAccountLinkService: it was not registered when the service was "
              "initialised.");
    EXPECT_FALSE(Finish(helper.AddLinkedLogin("google", nullptr))->Value);
    EXPECT_FALSE(Finish(helper.RemoveLinkedLogin("google"))->Value);
    EXPECT_FALSE(helper.AllowUnlinkLogin("google"));
    EXPECT_EQ(Fake.SentRpcCount(), 0);
    // The missing service is noticed before the sign-in, so the player is not asked for a token
    // that could not be used.
    EXPECT_TRUE(Tokens.Requests.empty());
}

TEST_F(AccountLinkTest, TheManagerNamesWhatTheRegistryLacksAndKeepsItsOfflineTwinWithoutAnRpcManager)
{
    // Every host service is null, so each lookup that the manager makes has to cope with an absent
    // entry.
    CrossGameServiceRegistry bare(CrossGameHostServices{
        .RpcManager = nullptr, .DeviceManager = nullptr, .AuthService = nullptr, .TokenProviderService = nullptr});
    auto& object = m_runtime->CreateObject("Links");
    auto& offline = object.AddComponent<MockAccountLinkService>();
    auto& manager = object.AddComponent<AccountLinkManager>();
    // Set before Initialize, which is where the manager settles on the twin or the real service.
    manager.SetOfflineAccountLinkService(&offline);

    manager.Initialize(bare.Locator());

    // The cast compares both sides as interface pointers, the type the manager returns.
    EXPECT_EQ(manager.AccountLinkService(), static_cast<IAccountLinkService*>(&offline));
    EXPECT_EQ(manager.AuthTokenProviderService(), nullptr);
    EXPECT_EQ(manager.AuthService(), nullptr);
    EXPECT_EQ(ChannelLogged("CrossGameSocial", "Missing Token Provider Service."), 1);
    EXPECT_EQ(ChannelLogged("CrossGameSocial", "Missing AuthService."), 1);
    EXPECT_EQ(ChannelLogged("CrossGameSocial", "Missing RPC manager. If not using mock data, please initialize this "
                                               "manager with the RPC Manager."),
              1);
    // The manager reports each gap once in its own words, and the message about unregistered types
    // must not appear beside them.
    EXPECT_EQ(ChannelLogged("CrossGameSocial", "Have not registered type"), 0);
    // With the host's RPC manager the real service answers in the twin's place.
    EXPECT_NE(Manager->AccountLinkService(), nullptr);
    // The cast gives null for any other implementation. Two nulls would also compare equal, which
    // is why the line before first rules out a null service.
    EXPECT_EQ(dynamic_cast<AccountLinkService*>(Manager->AccountLinkService()), Manager->AccountLinkService());
}

TEST_F(AccountLinkTest, TheOfflineTwinAnswersAfterItsDelayWithItsRegisteredProviders)
{
    auto& object = m_runtime->CreateObject("Offline");
    auto& offline = object.AddComponent<MockAccountLinkService>();
    // The short delay makes the pending state visible before the answer arrives. The success flags
    // and statuses set here decide the answers, and Google is the only provider registered at the
    // start.
    offline.SetSettings({.ServerDelaySeconds = 0.1f,
                         .AddLoginStatus = MockAccountLinkService::AddStatus::LOGIN_TAKEN,
                         .AddLoginSuccess = false,
                         .RemoveLoginStatus = MockAccountLinkService::RemoveStatus::UNSET,
                         .RemoveLoginSuccess = true,
                         .GetLoginsSuccess = true,
                         .RegisteredProviders = {"google"}});

    auto refused = SocialClientApis::Testing::Watch(offline.AddLinkedLogin("facebook", "token"));
    EXPECT_FALSE(refused->Completed); // after the delay only
    FinishOutcome(*refused);
    ASSERT_TRUE(refused->Value) << refused->Failure;
    EXPECT_FALSE(refused->Value->Success);
    EXPECT_EQ(refused->Value->Status, MockAccountLinkService::AddStatus::LOGIN_TAKEN);
    // The refused add must not register Facebook.
    EXPECT_EQ(offline.RegisteredProviders(), (std::vector<std::string>{"google"}));

    const auto removed = Finish(offline.RemoveLinkedLogin("google"));
    ASSERT_TRUE(removed->Value);
    EXPECT_TRUE(removed->Value->Success);
    // Google was the only registered provider, so its removal leaves an empty list.
    EXPECT_TRUE(removed->Value->LoginDetail.empty());

    // Default settings replace the scripted refusal, so the next add succeeds. The list then holds
    // two entries: one that the defaults bring and Facebook, added after it at index 1.
    offline.SetSettings({});
    ASSERT_TRUE(Finish(offline.AddLinkedLogin("facebook", "token"))->Value);
    const auto listed = Finish(offline.GetLinkedLogins());
    ASSERT_TRUE(listed->Value);
    // An assertion, because the next lines read index 1.
    ASSERT_EQ(listed->Value->LoginDetail.size(), 2u);
    EXPECT_EQ(listed->Value->LoginDetail[1].AuthProviderId, "facebook");
    // The twin was given only a placeholder text as the token, so the address is its fixed sample
    // and not one read from a token.
    EXPECT_EQ(listed->Value->LoginDetail[1].Email, MockAccountLinkService::kSampleEmail);
    EXPECT_EQ(Fake.SentRpcCount(), 0);
}

TEST_F(AccountLinkTest, TheProviderTableAndItsErrorsOutsideIt)
{
    EXPECT_EQ(ProviderInfoHelper::GetProviderId(ProviderType::GOOGLE), "google");
    EXPECT_EQ(ProviderInfoHelper::GetProviderId(ProviderType::FACEBOOK), "facebook");
    EXPECT_EQ(ProviderInfoHelper::GetProviderId(ProviderType::APPLE), "apple");
    // The temporary that owns the options lives until the end of the whole expression, so the
    // pointer is valid during the cast and is only compared with null.
    EXPECT_NE(dynamic_cast<Auth::GoogleTokenRequestOptions*>(
                  ProviderInfoHelper::GetTokenRequestOptions(ProviderType::GOOGLE).get()),
              nullptr);
    EXPECT_NE(dynamic_cast<Auth::FacebookTokenRequestOptions*>(
                  ProviderInfoHelper::GetTokenRequestOptions(ProviderType::FACEBOOK).get()),
              nullptr);
    EXPECT_NE(dynamic_cast<Auth::AppleTokenRequestOptions*>(
                  ProviderInfoHelper::GetTokenRequestOptions(ProviderType::APPLE).get()),
              nullptr);

    EXPECT_EQ(ProviderInfoHelper::GetProviderId(ProviderType::NONE), "");
    // The number 7 lies outside the table, so the answer is null, and the log shows the bare
    // number where NONE is shown by name.
    EXPECT_EQ(ProviderInfoHelper::GetTokenRequestOptions(static_cast<ProviderType>(7)), nullptr);
    EXPECT_EQ(ChannelLogged("CrossGameSocial", "Supply id for provider type: NONE"), 1);
    EXPECT_EQ(ChannelLogged("CrossGameSocial", "Supply Token Request Option for provider type: 7"), 1);
}

} // namespace
} // namespace Corvane::Platform::CrossGameSocial::Internal
