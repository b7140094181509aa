/*
 * Checks what lies beneath the phone screens: reading the account's masked numbers, fetching and
 * caching the country list, and the text helpers for names, numbers and typed codes. Service calls
 * go to the scripted `Pelvo` and come back as futures, which `Value` and `Failure` read once
 * without waiting. A test therefore has to script or deliver the reply before it reads the future.
 * The helpers are static functions, so several tests call them without a service or a scene.
 */
#include "contacts/import/InputVerificationCodeGuiController.h"
#include "contacts/import/PelvoClientSettingsService.h"
#include "contacts/import/PhoneNumberUtil.h"
#include "contacts/import/UserAccountService.h"
#include "contacts/import/tests/PhoneTestKit.h"

#include <gtest/gtest.h>

namespace Corvane::Platform::AddressBookImport::Testing
{
namespace
{

using Internal::InputVerificationCodeGuiController;
using Internal::MaskedPhoneNumberInfo;
using Internal::PelvoClientSettingsService;
using Internal::PhoneNumberUtil;
using AccountStatus = P::GetMyAccountResponse::Types::Status;
using ContactType = P::GetMyAccountResponse::Types::ContactProto::Types::Type;

// The phone-number services need no screen: a locator with the scripted account service is enough.
class PhoneServices : public PhoneScene
{
protected:
    // Gives the value of a future that has already succeeded, and nothing for one that failed or
    // is pending. The callback writes to a local variable, so the reply must be in before the
    // call. The future is taken by non-const reference, which is why the tests keep it in a named
    // variable first.
    template <typename T> static std::optional<T> Value(Future<T>& future)
    {
        std::optional<T> value;
        future.OnSucceeded([&](const T& v) { value = v; }).Dispose();
        return value;
    }
    // The counterpart for errors: an empty text means that the future has not failed.
    template <typename T> static std::string Failure(Future<T>& future)
    {
        std::string message;
        future.OnFailed([&](const Promises::ExceptionPtr& e) { message = e->what(); }).Dispose();
        return message;
    }
};

TEST_F(PhoneServices, MaskedNumbersKeepOnlyPhoneEntriesInReplyOrder)
{
    auto reply = AccountWith({{"Contact0", "***0100"}});
    P::GetMyAccountResponse::Types::ContactProto other;
    other.ContactId = "Mail0";
    other.Contact = "m***@example.test";
    // The entry is dropped because of its type; its id and text are filled in like those of a
    // phone entry.
    other.Type = ContactType::UNSET;
    reply.Contact.push_back(other);
    Pelvo.Account.Ready = reply;
    auto numbers = Accounts.GetMaskedPhoneNumbers();
    EXPECT_EQ(Value(numbers), (std::vector<MaskedPhoneNumberInfo>{{"Contact0", "***0100"}}));
}

TEST_F(PhoneServices, MaskedNumbersOfAnAccountWithoutContactsAreEmpty)
{
    Pelvo.Account.Ready = AccountWith({});
    auto numbers = Accounts.GetMaskedPhoneNumbers();
    // The optional must hold an empty list. An account without contacts is a success, while a
    // failure would leave the optional empty.
    EXPECT_EQ(Value(numbers), std::vector<MaskedPhoneNumberInfo>{});
}

TEST_F(PhoneServices, MaskedNumbersFailOnANonSuccessReplyAndOnATransportFailure)
{
    auto notFound = AccountWith({{"Contact0", "***0100"}});
    // The reply still carries a number, but the status decides: the call fails with the service's
    // own message and the number is not used.
    notFound.Status = AccountStatus::ERROR_NOT_FOUND;
    Pelvo.Account.Ready = notFound;
    auto refused = Accounts.GetMaskedPhoneNumbers();
    EXPECT_EQ(Failure(refused), "Failed to get account phone numbers");

    // With `Ready` cleared the second request stays pending until Fail answers it. The transport's
    // message then comes through unchanged.
    Pelvo.Account.Ready.reset();
    auto lost = Accounts.GetMaskedPhoneNumbers();
    Pelvo.Account.Fail("connection reset");
    EXPECT_EQ(Failure(lost), "connection reset");
}

TEST_F(PhoneServices, CountryListIsCachedForOneCountryCode)
{
    Pelvo.Settings.Ready = Countries({Country("United States", "", "1", "us")});
    for (const char* code : {"US", "US"})
    {
        auto list = CountrySettings.GetCachedPhoneNumberCountryInfo(code);
        ASSERT_TRUE(Value(list).has_value());
    }
    // Two calls for the same code cost one request.
    EXPECT_EQ(Pelvo.SettingsAskedFor, (std::vector<std::string>{"US"}));

    // The cache holds the list of a single country code. JP replaces US, so the second call of
    // this loop has to fetch US again, which makes three requests in all.
    for (const char* code : {"JP", "US"})
    {
        auto list = CountrySettings.GetCachedPhoneNumberCountryInfo(code);
        ASSERT_TRUE(Value(list).has_value());
    }
    EXPECT_EQ(Pelvo.SettingsAskedFor, (std::vector<std::string>{"US", "JP", "US"}));
}

TEST_F(PhoneServices, AFailedCountryFetchLeavesTheCacheAsItWas)
{
    Pelvo.Settings.Ready = Countries({Country("Japan", "\u65E5\u672C", "81", "jp")});
    auto first = CountrySettings.GetPhoneNumberCountryInfo("JP");
    ASSERT_TRUE(Value(first).has_value());
    Pelvo.Settings.Ready.reset();
    auto failed = CountrySettings.GetPhoneNumberCountryInfo("US");
    // The request for US fails after a list for JP was stored. The stored code must still be JP,
    // so it may change on success but not when a request starts or fails.
    Pelvo.Settings.Fail("time-out");
    EXPECT_EQ(Failure(failed), "time-out");
    EXPECT_EQ(CountrySettings.CountryCodeOfCachedInfo(), "JP");
}

TEST_F(PhoneServices, AReplyAfterTheServiceWentIsDropped)
{
    // The test owns this service instead of using the fixture's, so that it can destroy it while
    // the request is pending.
    auto service = std::make_unique<PelvoClientSettingsService>();
    service->Initialize(Locator);
    auto pending = service->GetPhoneNumberCountryInfo("US");
    service.reset();
    Pelvo.Settings.Give(Countries({Country("United States", "", "1", "us")}));
    // The caller's future still receives its one country although the service is gone. The code
    // that handles the reply must therefore not touch the service without checking that it still
    // exists.
    EXPECT_EQ(Value(pending)->size(), 1u);
}

TEST_F(PhoneServices, OnlyThailandsLocalizedNameIsAdjusted)
{
    // A tone mark over a consonant with a tall stem: the adjuster moves the mark to its left-shifted form.
    const std::string thai = "\u0E1B\u0E48";
    // Both entries carry the same Thai text, so the country decides whether it is adjusted and not
    // the script it is written in.
    const auto countries = PelvoClientSettingsService::GetPhoneNumberCountryProtos(
        Countries({Country("Thailand", thai.c_str(), "66", "th"), Country("Laos", thai.c_str(), "856", "la")}));
    ASSERT_EQ(countries.size(), 2u);
    EXPECT_EQ(countries[0].LocalizedName, PelvoClientSettingsService::AdjustThaiText(thai));
    EXPECT_NE(countries[0].LocalizedName, thai);
    EXPECT_EQ(countries[1].LocalizedName, thai);
    // Text without Thai characters passes through the adjuster unchanged.
    EXPECT_EQ(PelvoClientSettingsService::AdjustThaiText("Nederland"), "Nederland");
}

TEST_F(PhoneServices, AReplyWithoutPhoneSettingsGivesNoCountries)
{
    // A default reply has no phone settings. That gives an empty list here; rejecting an empty
    // list is left to the picker.
    EXPECT_TRUE(PelvoClientSettingsService::GetPhoneNumberCountryProtos(P::GetClientSettingsResponse{}).empty());
}

TEST(PhoneNumberUtil, FullNameShowsTheLocalizedNameOnlyWhenThereIsOne)
{
    // With an empty localized name the brackets are left out as well.
    EXPECT_EQ(PhoneNumberUtil::GetFullName(Country("United States", "", "1", "us")), "United States");
    EXPECT_EQ(PhoneNumberUtil::GetFullName(Country("Netherlands", "Nederland", "31", "nl")), "Netherlands (Nederland)");
}

TEST(PhoneNumberUtil, E164NumberKeepsTheRawNumberAsTyped)
{
    const auto us = Country("United States", "", "1", "us");
    EXPECT_EQ(PhoneNumberUtil::GetFullCountryPhoneCode(us), "+1");
    EXPECT_EQ(PhoneNumberUtil::RawToE164Number("(555) 010-0199", us), "+1(555) 010-0199");
    // The code is simply put in front: "+1" and "05550100" give "+105550100". The leading zero
    // stays, as do the brackets, space and hyphen above.
    EXPECT_EQ(PhoneNumberUtil::RawToE164Number("05550100", us), "+105550100");
}

TEST_F(PhoneServices, SelectingFromAnEmptyListGivesNoneWithAnError)
{
    EXPECT_EQ(PhoneNumberUtil::SelectMaskedPhoneNumber({}), std::nullopt);
    // An empty list is reported in the log, once, and not by an exception.
    EXPECT_EQ(PlatformLines("List of phone numbers was empty when attempting to select one. returning null"), 1);
    const std::vector<MaskedPhoneNumberInfo> two{{"Contact0", "***0100"}, {"Contact1", "***0199"}};
    // With several numbers the first one in the list is taken.
    EXPECT_EQ(PhoneNumberUtil::SelectMaskedPhoneNumber(two), two.front());
}

struct CodeCase
{
    const char* Name;
    std::string Input;
    std::string Expected;
};

// Needs no scene, since the function under test is static, so it derives from TestWithParam
// directly.
class TrimmedCode : public testing::TestWithParam<CodeCase>
{
};

TEST_P(TrimmedCode, KeepsOnlyTheFirstBoxCountDigits)
{
    // The second argument is the number of boxes, which is the most digits the result can have.
    EXPECT_EQ(InputVerificationCodeGuiController::GetTrimmedInputCode(GetParam().Input, 6), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, TrimmedCode,
                         testing::Values(CodeCase{"Empty", "", ""}, CodeCase{"Partial", "123", "123"},
                                         CodeCase{"Exact", "123456", "123456"},
                                         CodeCase{"LongPaste", "12345678", "123456"},
                                         CodeCase{"SpacedPaste", "123 456", "123456"},
                                         CodeCase{"LettersDropped", "a1b2c3", "123"},
                                         CodeCase{"ArabicIndicDigitsDropped", "\u0661\u0662123", "123"}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Corvane::Platform::AddressBookImport::Testing
