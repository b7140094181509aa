// Golden bytes and seeded round trips of the login credential messages and the login front end's Apple exchange.

#include "protocol/login/AuthTokens.msg.h"
#include "protocol/login/CorvaneSharedLoginToken.msg.h"
#include "protocol/login/CvxAuthService.msg.h"
#include "protocol/runtime/EnumNames.h"
#include "protocol/tests/WireTest.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace Corvane::Platform::Auth
{
namespace
{

using Ruvadi::Protocol::EnumName;
using namespace ::Ruvadi::Protocol::Tests;

using Token::AppleToken;
using Token::CorvaneSharedLoginProto;
using Token::FbTokenProto;
using Token::GoogleToken;
using Token::SuperAwesomeTokenProto;

class LoginWire : public testing::TestWithParam<GoldenRow>
{
};

TEST_P(LoginWire, MatchesGoldenBytes)
{
    ExpectGolden(GetParam());
}

// The credential messages each login provider hands to the server session.
const GoldenRow kCredentials[] = {
    Writes<GoogleToken>(
        "EmptyGoogleTokenIsEmpty", [](GoogleToken&) {}, ""),
    Writes<GoogleToken>(
        "GoogleIdToken", [](GoogleToken& m) { m.IdToken = "abc"; }, "0a 03 61 62 63"),
    Writes<AppleToken>(
        "AppleSessionTokenAloneIsFieldTwo", [](AppleToken& m) { m.SessionToken = FromHex("00 ff"); }, "12 02 00 ff"),
    Writes<FbTokenProto>(
        "FacebookToken", [](FbTokenProto& m) { m.Token = std::string("t"); }, "0a 01 74"),
    Writes<SuperAwesomeTokenProto>(
        "KidSafeToken", [](SuperAwesomeTokenProto& m) { m.Token = std::string("t"); }, "0a 01 74"),
    Writes<CorvaneSharedLoginProto>(
        "SharedLoginTokenBytesAndDevice",
        [](CorvaneSharedLoginProto& m)
        {
            m.Token = FromHex("00 ff");
            m.DeviceId = "d";
        },
        "0a 02 00 ff 12 01 64"),
};
INSTANTIATE_TEST_SUITE_P(Credentials, LoginWire, testing::ValuesIn(kCredentials), GoldenRowName);

// The Apple session token exchange with the login front end.
const GoldenRow kAppleExchange[] = {
    Writes<CvxAuth::AuthenticateAppleSignInRequestProto>(
        "SignInRequestCarriesTokenAndCode",
        [](CvxAuth::AuthenticateAppleSignInRequestProto& m)
        {
            m.AppleIdToken = std::string("t");
            m.AuthCode = "c";
        },
        "0a 01 74 12 01 63"),
    Reads<CvxAuth::AuthenticateAppleSignInResponseProto>(
        "SignInAnswerWithSessionToken", "08 01 12 01 6b",
        [](const CvxAuth::AuthenticateAppleSignInResponseProto& m)
        {
            EXPECT_EQ(m.Status, CvxAuth::AuthenticateAppleSignInResponseProto::Types::Status::SUCCESS);
            EXPECT_EQ(m.CvxAppleAuthToken, "k");
        },
        "08 01 12 01 6b"),
    Reads<CvxAuth::ValidateCvxAppleAuthTokenResponseProto>(
        "ExpiredIsThreeWhenValidating", "08 03",
        [](const CvxAuth::ValidateCvxAppleAuthTokenResponseProto& m) { EXPECT_EQ(EnumName(m.Status), "EXPIRED_AUTH"); },
        "08 03"),
    Reads<CvxAuth::AuthenticateAppleSignInResponseProto>(
        "ThreeIsServerErrorWhenSigningIn", "08 03",
        [](const CvxAuth::AuthenticateAppleSignInResponseProto& m) { EXPECT_EQ(EnumName(m.Status), "SERVER_ERROR"); },
        "08 03"),
    Writes<CvxAuth::ValidateCvxAppleAuthTokenResponseProto>(
        "ValidationAnswer",
        [](CvxAuth::ValidateCvxAppleAuthTokenResponseProto& m)
        {
            m.Status = CvxAuth::ValidateCvxAppleAuthTokenResponseProto::Types::Status::SUCCESS;
            m.AppleUserId = "u";
            m.AppleEmail = std::string("e");
            m.AppleClientId = "c";
        },
        "08 01 12 01 75 1a 01 65 22 01 63"),
};
INSTANTIATE_TEST_SUITE_P(AppleExchange, LoginWire, testing::ValuesIn(kAppleExchange), GoldenRowName);

constexpr std::uint64_t kRoundTripSeeds = 40;

INSTANTIATE_TEST_SUITE_P(
    Credentials, RoundTripTable,
    testing::ValuesIn(
        RoundTripRows<GoogleToken, AppleToken, FbTokenProto, SuperAwesomeTokenProto, CorvaneSharedLoginProto,
                      CvxAuth::AuthenticateAppleSignInRequestProto, CvxAuth::AuthenticateAppleSignInResponseProto,
                      CvxAuth::ValidateCvxAppleAuthTokenRequestProto, CvxAuth::ValidateCvxAppleAuthTokenResponseProto>(
            kRoundTripSeeds)),
    RoundTripRowName);

} // namespace
} // namespace Corvane::Platform::Auth
