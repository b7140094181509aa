// The tracker's flag sets and names: combinations, names of single values, and native numbers outside the
// enumerations.

#include "device/stridelink/StrideLinkEnums.h"

#include <gtest/gtest.h>

namespace Corvane::Platform::StrideLink
{
namespace
{

// Fitness and Awareness have to be the two lowest bits, since their union is 3. The union of all
// five flags must be 31 (1 + 2 + 4 + 8 + 16), so a sixth flag means changing both the list here
// and that number.
TEST(StrideLinkEnums, ServicesCombineByBitwiseOr)
{
    EXPECT_EQ(static_cast<std::uint64_t>(BgService::Fitness | BgService::Awareness), 3u);
    EXPECT_EQ(BgService::Fitness | BgService::Awareness | BgService::Breadcrumb | BgService::Sensor |
                  BgService::PersistentLocation,
              kAllServices);
    EXPECT_EQ(static_cast<std::uint64_t>(kAllServices), 31u);
}

struct NameCase
{
    const char* Name;
    // Holds the finished ToString result, because the cases use different enumeration types and
    // share one table. The conversion runs while the cases are built, not in the test body.
    std::string Text;
    std::string Expected;
};

class EnumText : public testing::TestWithParam<NameCase>
{
};

TEST_P(EnumText, NamesSingleValuesAndSpellsOutTheRest)
{
    EXPECT_EQ(GetParam().Text, GetParam().Expected);
}

// A combination is joined with a comma and a space. A number without a name, such as service 64,
// which lies outside the 31 of all services, comes out in decimal. InvalidParamaters is spelled as
// the enumerator is.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnumText,
    testing::Values(NameCase{"SingleService", ToString(BgService::Fitness), "Fitness"},
                    NameCase{"Combination", ToString(BgService::Fitness | BgService::Awareness), "Fitness, Awareness"},
                    NameCase{"NoService", ToString(BgService::Unset), "Unset"},
                    NameCase{"UnknownServiceBit", ToString(static_cast<BgService>(64)), "64"},
                    NameCase{"Permission", ToString(BgPermission::BackgroundLocation), "BackgroundLocation"},
                    NameCase{"StatusAboveTheEnumeration", ToString(static_cast<BgPermissionStatus>(9)), "9"},
                    NameCase{"DialogAnswer", ToString(DialogResult::Canceled), "Canceled"},
                    NameCase{"ApiError", ToString(ApiError::InvalidParamaters), "InvalidParamaters"}),
    [](const auto& info) { return std::string(info.param.Name); });

// A cast can put any native number into these enumerations, so code that receives one needs
// IsKnown to tell 5 or 2 from a real enumerator.
TEST(StrideLinkEnums, NativeValuesAboveTheEnumerationAreNotKnown)
{
    EXPECT_TRUE(IsKnown(BgPermissionStatus::Denied));
    EXPECT_FALSE(IsKnown(static_cast<BgPermissionStatus>(5)));
    EXPECT_TRUE(IsKnown(DialogResult::Canceled));
    EXPECT_FALSE(IsKnown(static_cast<DialogResult>(2)));
}

} // namespace
} // namespace Corvane::Platform::StrideLink
