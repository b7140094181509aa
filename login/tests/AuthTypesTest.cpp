/*
 * Pins down the value types a login hands around: provider results, auth results, session options,
 * token results and the exception. Each case builds its objects directly, with no fixture or
 * runtime, so the cases share no state and can run in any order. CountingReceipt takes the place
 * of a promise receipt and FakeAuthSource that of a signed-in source. The serialization case
 * compares a token result's bytes with those of the credential message it was given.
 */
#include "login/api/AuthProviderLoginResult.h"
#include "login/api/AuthResult.h"
#include "login/api/AuthSessionOptions.h"
#include "login/auth/AuthException.h"
#include "login/auth/TokenProviderResult.h"
#include "login/tests/FakeAuthSource.h"
#include "protocol/login/AuthTokens.msg.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Corvane::Platform::Auth
{
namespace
{

using Mirrin::AuthEvent;

// Keeps a count beside the flag, because a second Complete() would leave Completed() at true but
// raise Completions to 2.
class CountingReceipt final : public Promises::IReceipt
{
public:
    void Complete() override
    {
        ++Completions;
        m_completed = true;
    }
    bool Completed() const override { return m_completed; }
    int Completions = 0;

private:
    bool m_completed = false;
};

TEST(AuthTypes, ProviderLoginResultSucceedsExactlyWithASource)
{
    const AuthProviderLoginResult failed;
    EXPECT_FALSE(failed.Success());
    EXPECT_EQ(failed.Status, AuthEvent::Unauthorized);
    EXPECT_EQ(failed.AuthSource, nullptr);

    const auto source = std::make_shared<Testing::FakeAuthSource>();
    const AuthProviderLoginResult succeeded(source);
    EXPECT_TRUE(succeeded.Success());
    EXPECT_EQ(succeeded.Status, AuthEvent::Authorized);
    EXPECT_EQ(succeeded.AuthSource, source);

    // A source alone is not enough. Once Status leaves Authorized, Success() is false although
    // AuthSource is still set, so callers should ask Success() and not test the pointer.
    AuthProviderLoginResult pending(source);
    pending.Status = AuthEvent::AuthorizationPending;
    EXPECT_FALSE(pending.Success());
}

TEST(AuthTypes, ResultsAndOptionsStartAsTheirDefaults)
{
    EXPECT_EQ(AuthResult().AuthStatus, AuthEvent::Undefined);
    EXPECT_EQ(AuthResult(AuthEvent::AccessDenied).AuthStatus, AuthEvent::AccessDenied);
    EXPECT_FALSE(AuthResult().WasCanceled);
    EXPECT_TRUE(AuthSessionOptions().AllowNewUserAuth);
}

TEST(AuthTypes, TokenResultCleanupRunsTheReceiptOnce)
{
    TokenProviderResult failed("no token");
    EXPECT_FALSE(failed.Success);
    EXPECT_EQ(failed.ErrorMsg, "no token");
    failed.CleanupToken(); // without a receipt: nothing to run

    const auto receipt = std::make_shared<CountingReceipt>();
    TokenProviderResult produced(std::string("token message"), receipt);
    EXPECT_TRUE(produced.Success);
    EXPECT_FALSE(produced.ErrorMsg);
    // Token is a std::any, so the cast has to name the exact stored type; another type would throw
    // std::bad_any_cast.
    EXPECT_EQ(std::any_cast<std::string>(produced.Token), "token message");
    produced.CleanupToken();
    produced.CleanupToken();
    EXPECT_EQ(receipt->Completions, 1);

    TokenProviderResult noReceipt(std::string("t"), nullptr);
    noReceipt.CleanupToken();
    EXPECT_TRUE(noReceipt.Success);
}

TEST(AuthTypes, ASerializedTokenIsTheCredentialMessagesBytesAndNoneWithoutOne)
{
    Token::FbTokenProto facebook;
    facebook.Token = "access-token";
    EXPECT_EQ(TokenProviderResult(std::any(facebook), nullptr).SerializedToken(), facebook.ToByteArray());
    Token::GoogleToken google;
    google.IdToken = "id-token";
    EXPECT_EQ(TokenProviderResult(std::any(google), nullptr).SerializedToken(), google.ToByteArray());

    EXPECT_EQ(TokenProviderResult(std::any(std::string("not a message")), nullptr).SerializedToken(), std::nullopt);
    // Success is forced on while Token stays empty, which shows that the missing token alone gives
    // nullopt.
    TokenProviderResult tokenless;
    tokenless.Success = true;
    EXPECT_EQ(tokenless.SerializedToken(), std::nullopt);
    EXPECT_EQ(TokenProviderResult("refused").SerializedToken(), std::nullopt);
}

TEST(AuthTypes, AuthExceptionKeepsItsMessageAndCause)
{
    EXPECT_STREQ(AuthException().what(), "AuthException");
    const AuthException outer("login failed", std::make_exception_ptr(AuthException("inner")));
    EXPECT_STREQ(outer.what(), "login failed");
    ASSERT_TRUE(outer.InnerException());
    // An exception_ptr cannot be read directly. Rethrowing it checks the type as well as the text,
    // since a cause of another type would escape this catch and fail the test.
    try
    {
        std::rethrow_exception(outer.InnerException());
    }
    catch (const AuthException& inner)
    {
        EXPECT_STREQ(inner.what(), "inner");
    }
}

} // namespace
} // namespace Corvane::Platform::Auth
