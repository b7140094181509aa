// The stability gauge: one divider per allowed miss, made once at the first record that allows two or more, at
// i * 360 / n degrees; a miss count above the divider bound makes only that many, with one warning; the fill follows
// the stability with a tween, a newer stability taking over from an older one.

#include "ui/controls/RiftRescueStabilityUIControl.h"

#include "core/LogGroup.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/elements/RiftRescueStabilityElement.h"
#include "ui/framework/tests/ControlTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::UI::Controls
{
namespace
{

// Binds a gauge control to an element that the test owns and reads back what the gauge produces:
// divider objects, the fill image and captured log lines. A test changes the element, calls
// m_scene.Pass(), and can then check dividers and warnings. The fill also needs Frame, which moves
// the clock and ticks the runtime so that the tween advances. The constructor registers the gauge,
// so a test begins with a bound control, and the id given there joins the two names with which the
// element was made.
class StabilityGauge : public testing::Test
{
protected:
    StabilityGauge()
    {
        m_canvas.AddComponent<Engine::RectTransform>();
        m_canvas.AddComponent<Engine::Canvas>();
        m_gaugeObject.AddComponent<Engine::RectTransform>();
        m_dividers = &m_scene.Object("dividers", &m_gaugeObject).AddComponent<Engine::RectTransform>();
        m_fill = &m_scene.Object("fill", &m_gaugeObject).AddComponent<Engine::Image>();
        m_gauge = &m_gaugeObject.AddComponent<RiftRescueStabilityUIControl>();
        m_gauge->SetDividerPrefab(m_dividerTemplate);
        m_gauge->SetDividerParent(m_dividers);
        m_gauge->SetFillImage(m_fill);
        // One second and a linear ease make the fill easy to compute: 0.5 s of frames is exactly
        // half the distance.
        m_gauge->SetTweenDuration(1.0f);
        m_gauge->SetEase(Engine::Ease::Linear);
        m_gauge->SetId("RiftRescue_Controller.stability");
        // Registration comes last, after the template, parent, image and id are in place. EXPECT
        // is used because gtest's ASSERT macros cannot be used in a constructor.
        EXPECT_TRUE(m_gauge->Register(false));
    }

    // The z angles of the dividers, in degrees within [0, 360), in sibling order.
    [[nodiscard]] std::vector<float> DividerAngles() const
    {
        std::vector<float> angles;
        for (const Engine::Transform* divider : m_dividers->Owner().GetTransform().Children())
        {
            const float z = divider->Rotation().EulerAngles().z;
            // Rounding to a thousandth of a degree lets the tests compare whole vectors with ==; a
            // quaternion that gives back 119.99999 becomes 120.
            angles.push_back(std::round(z * 1000.0f) / 1000.0f);
        }
        return angles;
    }
    // Counts matching lines, not matches, so a line that holds the text twice counts once.
    [[nodiscard]] int Warnings(const std::string& text) const
    {
        int count = 0;
        for (const auto& line : m_log.Lines)
            count += line.find(text) != std::string::npos ? 1 : 0;
        return count;
    }
    void Frame(double seconds)
    {
        // The clock moves before the tick, so the tick sees the new time. Frame(0.0) ticks with no
        // time passed; the tests use it after a stability change so that the next step counts in
        // full from the tween's start.
        m_scene.Clock().Advance(seconds);
        m_scene.Runtime().Tick();
    }

    const Core::LogGroup& m_group =
        Core::LogGroup::Create(RiftRescueStabilityUIControl::kLogGroup, Core::LogLevel::Trace);
    // Members are initialised in declaration order: the scene must stay above the element and the
    // two objects made from it, and m_canvas above m_gaugeObject, which takes its address.
    Framework::Testing::ControlScene m_scene;
    std::shared_ptr<Framework::RiftRescueStabilityElement> m_element =
        m_scene.Make<Framework::RiftRescueStabilityElement>("RiftRescue_Controller", "stability");
    Framework::Testing::GroupLog m_log{RiftRescueStabilityUIControl::kLogGroup};
    std::shared_ptr<Engine::ObjectTemplate> m_dividerTemplate =
        std::make_shared<Engine::ObjectTemplate>("Divider",
                                                 [](Engine::Runtime& runtime) -> Engine::GameObject&
                                                 {
                                                     auto& divider = runtime.CreateObject("Divider");
                                                     divider.AddComponent<Engine::RectTransform>();
                                                     return divider;
                                                 });
    Engine::GameObject& m_canvas = m_scene.Object("canvas");
    Engine::GameObject& m_gaugeObject = m_scene.Object("gauge", &m_canvas);
    Engine::RectTransform* m_dividers = nullptr;
    Engine::Image* m_fill = nullptr;
    RiftRescueStabilityUIControl* m_gauge = nullptr;
};

using Angles = std::vector<float>;

TEST_F(StabilityGauge, FourMissesGiveFourDividersAQuarterTurnApartAndLaterCountsAddNone)
{
    ASSERT_TRUE(m_gauge->IsRegistered());
    m_element->SetMissesUntilLoss(4);
    m_scene.Pass();
    EXPECT_EQ(DividerAngles(), (Angles{0, 90, 180, 270}));
    EXPECT_TRUE(m_gauge->DividersInit());

    // More, fewer and the same number again: none of them may rebuild the ring.
    for (int misses : {6, 2, 4})
    {
        m_element->SetMissesUntilLoss(misses);
        m_scene.Pass();
    }
    EXPECT_EQ(DividerAngles(), (Angles{0, 90, 180, 270})) << "the dividers are made once";
    // The angles alone would not show dividers that were destroyed and made again at the same
    // places; the template's count does.
    EXPECT_EQ(m_dividerTemplate->Instances(), 4);
}

TEST_F(StabilityGauge, TheRecordHeldAtBindingIsShown)
{
    // Undoes the constructor's registration, so that both values reach the element while no gauge
    // is bound.
    m_gauge->Unregister();
    m_element->SetMissesUntilLoss(4);
    m_element->SetStability(0.5f);
    m_scene.Pass();
    EXPECT_TRUE(DividerAngles().empty()) << "an unbound gauge shows nothing";
    ASSERT_TRUE(m_gauge->Register(false));
    // No Pass runs between Register and this check, so registering must itself apply the record
    // already held.
    EXPECT_EQ(DividerAngles(), (Angles{0, 90, 180, 270}));
    Frame(0.0);
    Frame(1.0);
    EXPECT_FLOAT_EQ(m_fill->FillAmount(), 0.5f);
}

TEST_F(StabilityGauge, FewerThanTwoMissesMakeNoDividersYet)
{
    // Zero would also be a division by zero in 360 / n. Neither count may set DividersInit, or the
    // 3 that follows would make nothing.
    for (int misses : {0, 1})
    {
        m_element->SetMissesUntilLoss(misses);
        m_scene.Pass();
        EXPECT_TRUE(DividerAngles().empty()) << misses << " misses";
        EXPECT_FALSE(m_gauge->DividersInit());
    }
    m_element->SetMissesUntilLoss(3);
    m_scene.Pass();
    EXPECT_EQ(DividerAngles(), (Angles{0, 120, 240}));
}

TEST_F(StabilityGauge, AMissCountAboveTheBoundMakesOnlyTheBoundWithOneWarning)
{
    m_element->SetMissesUntilLoss(1000000);
    m_scene.Pass();
    const Angles angles = DividerAngles();
    ASSERT_EQ(angles.size(), static_cast<std::size_t>(RiftRescueStabilityUIControl::kDefaultMaxDividers));
    // The step is 360 / 100 = 3.6, from the number made. Dividing by the 1000000 asked for would
    // crowd all of them into the first 0.036 degrees.
    EXPECT_FLOAT_EQ(angles[1], 3.6f) << "the dividers made split the ring evenly";
    EXPECT_FLOAT_EQ(angles[99], 356.4f);
    EXPECT_EQ(Warnings("asked for 1000000 dividers; making 100"), 1);
    m_element->SetMissesUntilLoss(2000000);
    m_scene.Pass();
    EXPECT_EQ(DividerAngles().size(), 100u);
    // The second count is above the bound too but adds no line, since the dividers already exist.
    EXPECT_EQ(m_log.Lines.size(), 1u) << "one warning in all";
}

TEST_F(StabilityGauge, TheBoundIsASetting)
{
    // The bound has to be set before the first count of two or more, because the ring is not made
    // again afterwards.
    m_gauge->SetMaxDividers(8);
    m_element->SetMissesUntilLoss(8);
    m_scene.Pass();
    EXPECT_EQ(DividerAngles(), (Angles{0, 45, 90, 135, 180, 225, 270, 315}));
    EXPECT_TRUE(m_log.Lines.empty()) << "a count at the bound is no warning";
}

TEST_F(StabilityGauge, WithoutADividerTemplateItWarnsOnceAndStillFills)
{
    // Cleared after registration and still honoured, so the template is looked at when dividers
    // are due, not just at binding.
    m_gauge->SetDividerPrefab(nullptr);
    for (int misses : {4, 5})
    {
        m_element->SetMissesUntilLoss(misses);
        m_scene.Pass();
    }
    EXPECT_TRUE(DividerAngles().empty());
    EXPECT_EQ(m_log.Lines,
              (std::vector<std::string>{
                  "Stability gauge RiftRescue_Controller.stability has no divider template or parent; no dividers"}));
    m_element->SetStability(0.0f);
    m_scene.Pass();
    Frame(0.0);
    // Twice the tween's length: the fill has to stop at its target and not run on below it.
    Frame(2.0);
    EXPECT_FLOAT_EQ(m_fill->FillAmount(), 0.0f);
}

TEST_F(StabilityGauge, TheFillTweensToTheStabilityAndANewerOneTakesOver)
{
    m_element->SetStability(0.5f);
    m_scene.Pass();
    EXPECT_FLOAT_EQ(m_fill->FillAmount(), 1.0f) << "the tween first moves at the next step";
    Frame(0.0);
    Frame(0.5);
    EXPECT_NEAR(m_fill->FillAmount(), 0.75f, 1e-4f) << "halfway, linear, from the image's full fill";
    // The first tween still has half a second to run here, so the two would compete if the newer
    // did not replace it.
    m_element->SetStability(0.2f);
    m_scene.Pass();
    Frame(0.0);
    Frame(0.5);
    // 0.75 + (0.2 - 0.75) * 0.5 = 0.475: the new tween starts from the fill as it stands, with a
    // full second of its own.
    EXPECT_NEAR(m_fill->FillAmount(), 0.475f, 1e-4f) << "from 0.75 towards 0.2";
    // Brings the second tween to 1.1 s, just past its end.
    Frame(0.6);
    EXPECT_FLOAT_EQ(m_fill->FillAmount(), 0.2f);
    Frame(1.0);
    EXPECT_FLOAT_EQ(m_fill->FillAmount(), 0.2f) << "the older tween no longer pulls towards 0.5";
}

} // namespace
} // namespace Ruvadi::UI::Controls
