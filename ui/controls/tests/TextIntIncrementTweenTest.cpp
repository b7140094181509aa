// The count-up: 10 -> 15 shown as plain integers, ending on "15", with a floating "+5" that rises to local y 50
// while fading out over 0.5 s; sums beyond the int range stop at its bounds; wrong-typed values fail the read.

#include "ui/controls/tweens/TextIntIncrementTween.h"

#include "core/tests/LogCapture.h"
#include "engine/LogType.h"
#include "engine/ObjectTemplate.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/controls/tests/TweenSequenceTestKit.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::UI::Controls::Tweens
{
namespace
{

// Plays a number count-up on a scene object and reads the result back from its texts. A test
// passes the start and the increment as contextual data, plays with the scene's counter callback,
// settles the scene and then steps frames; Play needs no separate build call here. The count lasts
// 0.5 s, so ten frames of 0.05 s reach the end, and tests that only want the result run eleven.
// Values are read when Play is called, so they have to be set before it.
class CountUp : public testing::Test
{
protected:
    CountUp()
    {
        m_count.textAssets = {&m_first, &m_second};
        m_count.floatingIntParent = &m_object.GetTransform();
        // A factory, not a finished object: each call creates a new object in the runtime it is
        // given. The Text is needed because the tween writes the number there and fades its color.
        m_count.floatingIntPrefab =
            std::make_shared<Engine::ObjectTemplate>("FloatingInt",
                                                     [](Engine::Runtime& runtime) -> Engine::GameObject&
                                                     {
                                                         auto& floating = runtime.CreateObject("FloatingInt");
                                                         floating.AddComponent<Engine::RectTransform>();
                                                         floating.AddComponent<Engine::Text>();
                                                         return floating;
                                                     });
    }
    // The numbers the first text showed, one per frame, until the finish.
    std::vector<int> CountFrames(double frame)
    {
        std::vector<int> shown;
        // The limit of 100 frames ends the loop when the finish does not come, so the test fails
        // on its own checks instead of hanging.
        for (int i = 0; i < 100 && m_scene.Finished == 0; ++i)
        {
            m_scene.Frame(frame);
            // std::stoi throws on text that does not start with a number, so the first text must
            // hold one after each frame.
            shown.push_back(std::stoi(m_first.GetText()));
        }
        return shown;
    }

    Testing::SequenceScene m_scene;
    Engine::GameObject& m_object = m_scene.Object("counter");
    Engine::Text& m_first = m_scene.Object("first", &m_object).AddComponent<Engine::Text>();
    Engine::Text& m_second = m_scene.Object("second", &m_object).AddComponent<Engine::Text>();
    TextIntIncrementTween& m_count = m_object.AddComponent<TextIntIncrementTween>();
};

// A count that has run its course is gone from the tween library: destroying the counter then kills nothing, and
// the library is not asked to kill through a stale handle (which it would warn of).
TEST_F(CountUp, DestroyedAfterItsCountItAsksNothingOfTheLibrary)
{
    ASSERT_TRUE(m_count.SetContextualData(
        {{"increment_start_value", std::int32_t{1}}, {"increment_by_value", std::int32_t{2}}}));
    ASSERT_TRUE(m_count.Play(m_scene.Counter()));
    m_scene.Settle();
    (void)CountFrames(0.05);
    ASSERT_EQ(m_scene.Finished, 1);
    // Capturing starts after the count has finished, so only warnings from the destruction are
    // collected.
    const Core::Testing::LogCapture console;
    // m_count belongs to this object, so neither reference may be used after this point.
    m_scene.Runtime().Destroy(m_object);
    m_scene.Settle();
    for (const auto& line : console.Lines)
        EXPECT_NE(line.Type, Engine::LogType::Warning) << line.Text;
}

TEST_F(CountUp, CountsFromTheStartValueToTheSumInEveryText)
{
    ASSERT_TRUE(m_count.SetContextualData(
        {{"increment_start_value", std::int32_t{10}}, {"increment_by_value", std::int32_t{5}}}));
    ASSERT_TRUE(m_count.Play(m_scene.Counter()));
    m_scene.Settle();
    const std::vector<int> shown = CountFrames(0.05);

    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(m_scene.Finished, 1);
    for (std::size_t i = 0; i < shown.size(); ++i)
    {
        EXPECT_GE(shown[i], 10);
        EXPECT_LE(shown[i], 15);
        // The first entry has no predecessor. Equal neighbors are allowed, because ten frames show
        // at most the six values from 10 to 15.
        if (i > 0)
        {
            EXPECT_GE(shown[i], shown[i - 1]);
        }
    }
    // The first frame must not already show the sum, which rules out a jump straight to the end.
    EXPECT_LT(shown.front(), 15);
    EXPECT_EQ(m_first.GetText(), "15");
    EXPECT_EQ(m_second.GetText(), "15");
    EXPECT_EQ(m_count.CurrentQuantity(), 15);
    // 0.5 s in frames of 0.05 s.
    EXPECT_EQ(shown.size(), 10U);
}

TEST_F(CountUp, TheFloatingNumberRisesAndFadesWithTheCount)
{
    // Switched on before Play, which creates the floating object; it can be fetched right after,
    // before a frame has run.
    m_count.enableFloating = true;
    ASSERT_TRUE(m_count.SetContextualData(
        {{"increment_start_value", std::int32_t{10}}, {"increment_by_value", std::int32_t{5}}}));
    ASSERT_TRUE(m_count.Play(m_scene.Counter()));
    Engine::GameObject* floating = m_count.FloatingObject();
    ASSERT_NE(floating, nullptr);
    auto* text = floating->GetComponent<Engine::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetText(), "+5");
    EXPECT_EQ(floating->GetTransform().Parent(), &m_object.GetTransform());

    m_scene.Settle();
    // Halfway through, at 0.25 s. Only strict bounds are checked, so the test does not depend on
    // the easing.
    m_scene.Frames(5, 0.05);
    EXPECT_GT(floating->GetTransform().LocalPosition.y, 0.0f);
    EXPECT_LT(floating->GetTransform().LocalPosition.y, 50.0f);
    EXPECT_GT(text->Color().a, 0.0f);
    EXPECT_LT(text->Color().a, 1.0f);

    m_scene.Frames(5, 0.05);
    EXPECT_EQ(m_scene.Finished, 1);
    EXPECT_FLOAT_EQ(floating->GetTransform().LocalPosition.y, 50.0f);
    EXPECT_FLOAT_EQ(text->Color().a, 0.0f);
    // It stays, faded out, until the next build replaces it.
    EXPECT_FALSE(floating->IsDestroyed());
}

struct RangeCase
{
    std::int32_t Start = 0;
    std::int32_t By = 0;
    std::string Shown;
};

// The sum has to be limited without overflowing int: INT_MAX - 1 plus 10 would be 2147483656 and
// is shown as 2147483647. The last case, 5 - 8 = -3, stays in range and must not be limited.
TEST_F(CountUp, SumsBeyondTheIntRangeStopAtItsBounds)
{
    const std::vector<RangeCase> cases = {
        {.Start = INT_MAX - 1, .By = 10, .Shown = "2147483647"},
        {.Start = INT_MAX, .By = INT_MAX, .Shown = "2147483647"},
        {.Start = INT_MIN + 1, .By = -10, .Shown = "-2147483648"},
        {.Start = INT_MIN, .By = INT_MIN, .Shown = "-2147483648"},
        {.Start = 5, .By = -8, .Shown = "-3"},
    };
    for (const RangeCase& c : cases)
    {
        SCOPED_TRACE(c.Shown);
        // The cases share one scene and one tween, so the counter is cleared to let each case
        // expect exactly one finish.
        m_scene.Finished = 0;
        ASSERT_TRUE(m_count.SetContextualData({{"increment_start_value", c.Start}, {"increment_by_value", c.By}}));
        ASSERT_TRUE(m_count.Play(m_scene.Counter()));
        m_scene.Settle();
        m_scene.Frames(11, 0.05);
        EXPECT_EQ(m_scene.Finished, 1);
        EXPECT_EQ(m_first.GetText(), c.Shown);
    }
}

TEST_F(CountUp, AStopCompletesTheCount)
{
    ASSERT_TRUE(m_count.SetContextualData(
        {{"increment_start_value", std::int32_t{100}}, {"increment_by_value", std::int32_t{20}}}));
    ASSERT_TRUE(m_count.Play(m_scene.Counter()));
    m_scene.Settle();
    // One frame is a tenth of the way, so the 120 below can only come from Stop jumping to the sum
    // 100 + 20. The callback runs as well.
    m_scene.Frame(0.05);
    ASSERT_TRUE(m_count.Stop());
    EXPECT_EQ(m_first.GetText(), "120");
    EXPECT_EQ(m_scene.Finished, 1);
}

TEST_F(CountUp, WrongTypedValuesFailAndKeepTheLastOnes)
{
    ASSERT_TRUE(m_count.SetContextualData(
        {{"increment_start_value", std::int32_t{1}}, {"increment_by_value", std::int32_t{2}}}));
    // A float is refused even though 4.0 is a whole number, and the string below is refused
    // although it reads as one.
    EXPECT_FALSE(m_count.SetContextualData({{"increment_start_value", 4.0f}}));
    EXPECT_FALSE(m_count.SetContextualData({{"increment_by_value", std::string("5")}}));
    ASSERT_TRUE(m_count.Play(m_scene.Counter()));
    m_scene.Settle();
    m_scene.Frames(11, 0.05);
    // 1 + 2 from the first call. Had 4 or 5 been taken alone, the text would read 6; with both, 9.
    EXPECT_EQ(m_first.GetText(), "3");
}

} // namespace
} // namespace Ruvadi::UI::Controls::Tweens
