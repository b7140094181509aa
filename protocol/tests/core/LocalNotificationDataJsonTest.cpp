#include "protocol/core/LocalNotificationDataJson.h"

#include "protocol/core/LocalNotificationData.msg.h"

#include <gtest/gtest.h>

#include <string>

namespace Ruvadi::Protos::Common
{
namespace
{

LocalNotificationDataProto FullRecord()
{
    LocalNotificationDataProto record;
    record.OsId = "17";
    record.OsType = "Android";
    record.Body = "Your heroes miss you";
    record.Icon = "icon_hero";
    record.GmtId = "Comeback";
    record.FireTime = 18446744073709551615ULL;
    record.CopyId = 2;
    record.IconId = 4294967295U;
    return record;
}

TEST(LocalNotificationDataJson, WritesCamelCaseMembersAndLeavesDefaultsOut)
{
    EXPECT_EQ(ToJson(FullRecord()),
              R"({"body":"Your heroes miss you","copyId":2,"fireTime":"18446744073709551615","gmtId":"Comeback",)"
              R"("icon":"icon_hero","iconId":4294967295,"osId":"17","osType":"Android"})");
    EXPECT_EQ(ToJson(LocalNotificationDataProto()), "{}");
}

TEST(LocalNotificationDataJson, ReadsBackWhatItWrites)
{
    const auto back = LocalNotificationDataFromJson(ToJson(FullRecord()));
    ASSERT_TRUE(back.HasValue()) << back.Message();
    EXPECT_EQ(*back, FullRecord());
}

TEST(LocalNotificationDataJson, AcceptsSchemaNamesNumbersAsStringsAndNull)
{
    const auto record = LocalNotificationDataFromJson(
        R"({"os_id":"5","fire_time":1700000000000,"copyId":"3","icon_id":2e0,"header":null,"gmtId":"Daily"})");
    ASSERT_TRUE(record.HasValue()) << record.Message();
    EXPECT_EQ(record->OsId, "5");
    EXPECT_EQ(record->FireTime, 1700000000000ULL);
    EXPECT_EQ(record->CopyId, 3U);
    EXPECT_EQ(record->IconId, 2U);
    EXPECT_EQ(record->Header, "");
    EXPECT_EQ(record->GmtId, "Daily");
}

struct BadJsonCase
{
    const char* Name;
    const char* Json;
};

class LocalNotificationDataFromBadJson : public testing::TestWithParam<BadJsonCase>
{
};

TEST_P(LocalNotificationDataFromBadJson, FailsWithInvalidFormat)
{
    const auto record = LocalNotificationDataFromJson(GetParam().Json);
    ASSERT_FALSE(record.HasValue());
    EXPECT_EQ(record.Error(), Protocol::OperationError::InvalidFormat);
    EXPECT_FALSE(record.Message().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, LocalNotificationDataFromBadJson,
                         testing::Values(BadJsonCase{"Empty", ""}, BadJsonCase{"Truncated", R"({"osId":"1")"},
                                         BadJsonCase{"NotAnObject", R"(["osId"])"},
                                         BadJsonCase{"UnknownMember", R"({"osid":"1"})"},
                                         BadJsonCase{"TextAsNumber", R"({"osId":17})"},
                                         BadJsonCase{"NegativeNumber", R"({"copyId":-1})"},
                                         BadJsonCase{"Fraction", R"({"copyId":1.5})"},
                                         BadJsonCase{"Uint32Overflow", R"({"iconId":4294967296})"},
                                         BadJsonCase{"Uint64Overflow", R"({"fireTime":"18446744073709551616"})"},
                                         BadJsonCase{"NumberTextWithSign", R"({"fireTime":"+1"})"},
                                         BadJsonCase{"NumberAsBool", R"({"copyId":true})"},
                                         BadJsonCase{"InvalidUtf8", "{\"body\":\"\xFF\"}"}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::Protos::Common
