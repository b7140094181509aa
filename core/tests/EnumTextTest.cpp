/*
 * Checks that DeclaredEnumName turns an enum value into the name of its member, and into an empty
 * text where it finds none. Rows call it through captureless lambdas, so one test body serves two
 * enum types.
 */
#include "core/EnumText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace Ruvadi::Core
{
namespace
{

// Gaps and a negative value make sure that the lookup does not assume members that count up from
// zero.
enum class Phase
{
    Idle = 0,
    Running = 3,
    Cooling = -2,
};

enum class Wide : std::uint8_t
{
    Low = 1,
    High = 127,
    // Declared, yet expected to have no name: 200 lies outside the range that is searched, while
    // 127 is still inside.
    Top = 200,
};

struct NameCase
{
    const char* Name;
    std::string_view (*Read)();
    std::string_view Expected;
};

class DeclaredEnumNames : public testing::TestWithParam<NameCase>
{
};

TEST_P(DeclaredEnumNames, NameTheDeclaredMemberOrNothing)
{
    EXPECT_EQ(GetParam().Read(), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DeclaredEnumNames,
    testing::Values(NameCase{"Zero", [] { return DeclaredEnumName(Phase::Idle); }, "Idle"},
                    NameCase{"Positive", [] { return DeclaredEnumName(Phase::Running); }, "Running"},
                    NameCase{"Negative", [] { return DeclaredEnumName(Phase::Cooling); }, "Cooling"},
                    NameCase{"NoMember", [] { return DeclaredEnumName(static_cast<Phase>(5)); }, ""},
                    NameCase{"UnsignedAtTheTopOfTheRange", [] { return DeclaredEnumName(Wide::High); }, "High"},
                    NameCase{"OutOfTheRange", [] { return DeclaredEnumName(Wide::Top); }, ""}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::Core
