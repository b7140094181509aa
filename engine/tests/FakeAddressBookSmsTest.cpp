// The contact import's fake Android side reads the SMS request the channel sends: the address and the body it
// opens the composer with, and the count of numbers in the address. A request that does not fit is still recorded,
// with what it lacks read as empty, and never throws into the caller.

#include "engine/FakeAddressBookManagedApi.h"

#include <gtest/gtest.h>

#include <string>

namespace Ruvadi::Engine
{
namespace
{

struct SmsCase
{
    const char* Name;
    const char* Json;
    const char* Address;
    const char* Body;
    int NumberCount;
};

class FakeAddressBookSms : public testing::TestWithParam<SmsCase>
{
};

TEST_P(FakeAddressBookSms, RecordsTheRequestWithWhatItLacksEmpty)
{
    const SmsCase& row = GetParam();
    FakeAddressBookManagedApi fake;
    EXPECT_TRUE(fake.Call("receiveMessage", AndroidArgs{std::string("OneWayRequest"), std::string("SendSms"),
                                                        std::int32_t{1}, std::string(row.Json)}));
    const auto sent = fake.SentMessages();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Address, row.Address);
    EXPECT_EQ(sent[0].Body, row.Body);
    EXPECT_EQ(sent[0].NumberCount, row.NumberCount);
    EXPECT_EQ(sent[0].BodyLength, std::string(row.Body).size());
}

INSTANTIATE_TEST_SUITE_P(
    Requests, FakeAddressBookSms,
    testing::Values(SmsCase{"TwoNumbers", R"({"SmsAddress":"+15550100007;+15550100008","SmsBody":"Join me"})",
                            "+15550100007;+15550100008", "Join me", 2},
                    SmsCase{"EmptyPartsAreNoNumbers", R"({"SmsAddress":";+1555;;","SmsBody":""})", ";+1555;;", "", 1},
                    SmsCase{"AddressOfAnotherType", R"({"SmsAddress":5,"SmsBody":"Join me"})", "", "Join me", 0},
                    SmsCase{"BodyOfAnotherType", R"({"SmsAddress":"+1555","SmsBody":["Join me"]})", "+1555", "", 1},
                    SmsCase{"NullMembers", R"({"SmsAddress":null,"SmsBody":null})", "", "", 0},
                    SmsCase{"NotAnObject", R"(["+1555"])", "", "", 0}, SmsCase{"NotJson", "+1555", "", "", 0}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::Engine
