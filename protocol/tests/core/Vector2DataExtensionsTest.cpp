#include "protocol/core/Vector2DataExtensions.h"

#include "protocol/core/DataStructs.msg.h"
#include "protocol/core/FadingSprite.msg.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace Ruvadi::Protos::Common
{
namespace
{

struct VectorCase
{
    const char* Name;
    float X;
    float Y;
};

class PlainVector : public testing::TestWithParam<VectorCase>
{
};

TEST_P(PlainVector, KeepsBothComponentsExactly)
{
    Vector2Data data;
    data.X = GetParam().X;
    data.Y = GetParam().Y;
    EXPECT_EQ(ConvertToVector2(data), (Vector2{GetParam().X, GetParam().Y}));
}

INSTANTIATE_TEST_SUITE_P(Cases, PlainVector,
                         testing::Values(VectorCase{"Zero", 0.0F, 0.0F}, VectorCase{"Negative", -12.5F, 3.25F},
                                         VectorCase{"Smallest", std::numeric_limits<float>::denorm_min(), 1e30F}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(PlainVector, AnUnsetSpriteSizeConvertsToZero)
{
    FadingSpriteProto sprite;
    sprite.Origin.Mutable().X = 4.0F;
    EXPECT_EQ(ConvertToVector2(*sprite.Size), (Vector2{0.0F, 0.0F}));
    EXPECT_EQ(ConvertToVector2(*sprite.Origin), (Vector2{4.0F, 0.0F}));
}

} // namespace
} // namespace Ruvadi::Protos::Common
