#include "telemetry/RandomId.h"

#include <gtest/gtest.h>

#include <set>

namespace Corvane::Platform::Analytics::Telemetry::Utils
{
namespace
{

TEST(RandomId, UlidTextEncodesTimeThenRandomBitsInCrockfordBase32)
{
    // Values from the ULID format's own description: time 1469918176385 with all-zero and all-one random bits.
    EXPECT_EQ(RandomId::UlidText(1469918176385, {}), "01ARYZ6S410000000000000000");
    std::array<std::uint8_t, 10> ones{};
    ones.fill(0xFF);
    EXPECT_EQ(RandomId::UlidText(0, ones), "0000000000ZZZZZZZZZZZZZZZZ");
    EXPECT_EQ(RandomId::UlidText(0xFFFFFFFFFFFF, ones), "7ZZZZZZZZZZZZZZZZZZZZZZZZZ");
}

TEST(RandomId, NewUlidsAreDistinctAndOrderedByTime)
{
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i)
    {
        const auto ulid = RandomId::NewUlid(1'700'000'000'000 + i);
        ASSERT_EQ(ulid.size(), RandomId::kUlidLength);
        EXPECT_EQ(ulid.find_first_not_of("0123456789ABCDEFGHJKMNPQRSTVWXYZ"), std::string::npos) << ulid;
        if (!seen.empty())
        {
            EXPECT_GT(ulid.substr(0, 10), seen.rbegin()->substr(0, 10));
        }
        seen.insert(ulid);
    }
    EXPECT_EQ(seen.size(), 200u);
}

TEST(RandomId, GuidTextIsThirtyTwoLowerCaseHexDigitsOfAVersionFourGuid)
{
    std::array<std::uint8_t, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(0xF0 + i);
    EXPECT_EQ(RandomId::GuidText(bytes), "f0f1f2f3f4f546f7b8f9fafbfcfdfeff");

    const auto a = RandomId::NewGuidText();
    const auto b = RandomId::NewGuidText();
    EXPECT_EQ(a.size(), RandomId::kGuidTextLength);
    EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos) << a;
    EXPECT_EQ(a[12], '4');
    EXPECT_NE(a, b);
}

} // namespace
} // namespace Corvane::Platform::Analytics::Telemetry::Utils
