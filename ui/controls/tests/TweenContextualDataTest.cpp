// The per-play values of the tween sequences: a read takes a value of exactly its type, leaves the reader's value
// alone when the key is absent, and reports a value of another type as an error naming the key and both types,
// without touching the reader's value.

#include "ui/controls/tweens/ContextualData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace Ruvadi::UI::Controls::Tweens
{
namespace
{

TEST(TweenContextualData, ReadsValuesOfTheirOwnType)
{
    const ContextualData data{
        {std::string(ContextKeys::FILL_FROM_KEY), 0.25f},
        {std::string(ContextKeys::FILL_TO_KEY), Engine::Vector3{1.0f, 2.0f, 3.0f}},
        {std::string(ContextKeys::FADE_IN_KEY), true},
        {std::string(ContextKeys::HITS_KEY), std::int32_t{5}},
        {std::string(ContextKeys::GRADIENT_COLOR2_CONTEXT), Engine::Color{0.1f, 0.2f, 0.3f, 0.4f}},
        {std::string(ContextKeys::PROGRESS_BAR_TWEEN_INFO_KEY), FloatPairList{{0.0f, 0.5f}, {0.5f, 1.0f}}},
        {std::string(ContextKeys::MAIN_REWARD_QUANTITY_INFO_KEY), IntList{3, 4}},
    };

    float fillFrom = 0.0f;
    Engine::Vector3 scaleTo{};
    bool fadeIn = false;
    std::int32_t hits = 0;
    Engine::Color colour{};
    FloatPairList steps;
    IntList quantities;
    EXPECT_TRUE(ReadContextualValue(data, ContextKeys::FILL_FROM_KEY, fillFrom));
    EXPECT_TRUE(ReadContextualValue(data, ContextKeys::FILL_TO_KEY, scaleTo));
    EXPECT_TRUE(ReadContextualValue(data, ContextKeys::FADE_IN_KEY, fadeIn));
    EXPECT_TRUE(ReadContextualValue(data, ContextKeys::HITS_KEY, hits));
    EXPECT_TRUE(ReadContextualValue(data, ContextKeys::GRADIENT_COLOR2_CONTEXT, colour));
    EXPECT_TRUE(ReadContextualValue(data, ContextKeys::PROGRESS_BAR_TWEEN_INFO_KEY, steps));
    EXPECT_TRUE(ReadContextualValue(data, ContextKeys::MAIN_REWARD_QUANTITY_INFO_KEY, quantities));

    EXPECT_FLOAT_EQ(fillFrom, 0.25f);
    EXPECT_FLOAT_EQ(scaleTo.y, 2.0f);
    EXPECT_TRUE(fadeIn);
    EXPECT_EQ(hits, 5);
    EXPECT_FLOAT_EQ(colour.a, 0.4f);
    EXPECT_EQ(steps, (FloatPairList{{0.0f, 0.5f}, {0.5f, 1.0f}}));
    EXPECT_EQ(quantities, (IntList{3, 4}));
}

TEST(TweenContextualData, LeavesTheValueWhenTheKeyIsAbsent)
{
    const ContextualData data{{"unrelated", 1.0f}};
    float duration = 0.75f;
    EXPECT_TRUE(ReadContextualValue(data, ContextKeys::FADE_DURATION_KEY, duration));
    EXPECT_FLOAT_EQ(duration, 0.75f);

    auto found = FindContextualValue<float>(data, ContextKeys::FADE_DURATION_KEY);
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, nullptr);
}

// Each row holds a value of the wrong type under a key; the read fails naming the key and both types, and the
// reader's value is unchanged. No value is converted, not even an int to a float or a bool to an int.
struct WrongTypeCase
{
    const char* Name = "";
    std::string_view Key;
    ContextualValue Held;
    const char* Message = "";
};

class TweenContextualWrongType : public testing::TestWithParam<WrongTypeCase>
{
};

TEST_P(TweenContextualWrongType, FailsAndLeavesTheValue)
{
    const ContextualData data{{std::string(GetParam().Key), GetParam().Held}};
    float asFloat = -1.0f;
    std::int32_t asInt = -1;
    const bool wantsFloat = GetParam().Key == ContextKeys::FILL_FROM_KEY;
    const Core::Result<void> read = wantsFloat ? ReadContextualValue(data, GetParam().Key, asFloat)
                                               : ReadContextualValue(data, GetParam().Key, asInt);
    ASSERT_FALSE(read);
    EXPECT_EQ(read.Error().Code, Core::ErrorCode::InvalidInput);
    EXPECT_EQ(read.Error().Message, GetParam().Message);
    EXPECT_FLOAT_EQ(asFloat, -1.0f);
    EXPECT_EQ(asInt, -1);
}

INSTANTIATE_TEST_SUITE_P(Cases, TweenContextualWrongType,
                         testing::Values(WrongTypeCase{"IntForFloat", ContextKeys::FILL_FROM_KEY, std::int32_t{1},
                                                       "contextual value \"fill_from\" holds int, expected float"},
                                         WrongTypeCase{"VectorForFloat", ContextKeys::FILL_FROM_KEY, Engine::Vector3{},
                                                       "contextual value \"fill_from\" holds vector3, expected float"},
                                         WrongTypeCase{"FloatForInt", ContextKeys::HITS_KEY, 2.0f,
                                                       "contextual value \"Hits\" holds float, expected int"},
                                         WrongTypeCase{"BoolForInt", ContextKeys::ScrollIndexKey, true,
                                                       "contextual value \"scroll_index\" holds bool, expected int"},
                                         WrongTypeCase{"StringForInt", ContextKeys::TYPE, std::string("2"),
                                                       "contextual value \"TYPE\" holds string, expected int"},
                                         WrongTypeCase{"ListForInt", ContextKeys::NUM_STARS_KEY, IntList{3},
                                                       "contextual value \"num_stars\" holds int list, expected int"}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::UI::Controls::Tweens
