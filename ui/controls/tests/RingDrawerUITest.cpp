// The ring drawer: a closed circle of segments + 1 points in front of the camera, its radius, width and centre
// scaled from the reference resolution to the screen; Reset empties it; drawing before Configure draws nothing.

#include "ui/controls/RingDrawerUI.h"

#include "core/Singleton.h"
#include "engine/Camera.h"
#include "engine/LineRenderer.h"
#include "engine/tests/TestRuntime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace Ruvadi::UI::Controls
{
namespace
{

// Draws rings into a real line renderer and projects the points back through the camera, so that
// the checks are in screen pixels. SetUp builds an orthographic camera and one object that carries
// the canvas, the line and the drawer, with the fixture's runtime swapped in as the singleton.
// Configure is left to each test, because one of them draws without it.
class RingDrawer : public Engine::TestRuntime
{
protected:
    void SetUp() override
    {
        Engine::TestRuntime::SetUp();
        // Dereferences Runtime, so the base set-up must have run first.
        m_runtimeSwap.emplace(Core::Singleton<Engine::Runtime>::Temp(*Runtime));
        auto& cameraObject = Runtime->CreateObject("Main Camera");
        cameraObject.AddComponent<Engine::Camera>().Orthographic = true;
        m_camera = cameraObject.GetComponentShared<Engine::Camera>();
        auto& ringObject = Runtime->CreateObject("ring");
        ringObject.AddComponent<Engine::RectTransform>();
        m_canvas = &ringObject.AddComponent<Engine::Canvas>();
        m_line = &ringObject.AddComponent<Engine::LineRenderer>();
        m_ring = &ringObject.AddComponent<RingDrawerUI>();
    }
    void TearDown() override
    {
        // The camera reference and the singleton swap are let go before the base class tears down
        // the runtime they refer to.
        m_camera.reset();
        m_runtimeSwap.reset();
        Engine::TestRuntime::TearDown();
    }
    [[nodiscard]] Engine::Vector3 OnScreen(int point) const
    {
        return m_camera->WorldToScreenPoint(m_line->GetPosition(point));
    }

    std::optional<Core::Singleton<Engine::Runtime>::Restore> m_runtimeSwap;
    std::shared_ptr<Engine::Camera> m_camera;
    Engine::Canvas* m_canvas = nullptr;
    Engine::LineRenderer* m_line = nullptr;
    RingDrawerUI* m_ring = nullptr;
};

// The screen is 1080 x 2340 and the reference 1125 x 2436: a reference pixel of width is 0.96 screen pixels.
TEST_F(RingDrawer, DrawsAClosedCircleOfNinetyOnePointsScaledToTheScreen)
{
    m_ring->Configure(m_camera);
    EXPECT_EQ(m_canvas->WorldCamera(), m_camera.get());
    m_ring->DrawRing(/*radius*/ 225.0f, /*lineWidth*/ 112.5f, /*center*/ {562.5f, 1218.0f});

    ASSERT_EQ(m_line->PositionCount(), 91);
    EXPECT_EQ(m_line->GetPosition(0), m_line->GetPosition(90)) << "the last point closes the circle";
    EXPECT_FLOAT_EQ(m_line->StartWidth, 108.0f);
    EXPECT_FLOAT_EQ(m_line->EndWidth, 108.0f);
    // The centre scales per axis: x by 1080 / 1125 = 0.96 to 540, y by 2340 / 2436 to 1170. Using
    // 0.96 for y as well would give 1169.28. Radius and line width follow the width ratio: 225
    // becomes 216 and 112.5 becomes 108.
    const Engine::Vector2 centre(540.0f, 1170.0f);
    const float radius = 216.0f;
    for (int i = 0; i < 90; ++i)
    {
        // 90 segments make steps of 360 / 90 = 4 degrees, counted from the right of the centre and
        // turning towards larger y.
        const double angle = static_cast<double>(i) * 4.0 * std::numbers::pi / 180.0;
        const Engine::Vector3 screen = OnScreen(i);
        EXPECT_NEAR(screen.x, centre.x + radius * std::cos(angle), 1e-2) << "point " << i;
        EXPECT_NEAR(screen.y, centre.y + radius * std::sin(angle), 1e-2) << "point " << i;
        EXPECT_NEAR(screen.z, 1.0f, 1e-4) << "one unit in front of the camera";
    }
}

TEST_F(RingDrawer, TheSegmentCountSetsThePointsAndFewerThanThreeAreRefused)
{
    EXPECT_TRUE(m_ring->SetTotalSegments(12));
    EXPECT_FALSE(m_ring->SetTotalSegments(0));
    EXPECT_FALSE(m_ring->SetTotalSegments(2));
    // A refused count leaves the earlier setting in place.
    EXPECT_EQ(m_ring->TotalSegments(), 12);
    m_ring->Configure(m_camera);
    m_ring->DrawRing(100.0f, 10.0f, {0.0f, 0.0f});
    EXPECT_EQ(m_line->PositionCount(), 13);
    // A quarter of the way round is straight up from the centre.
    EXPECT_NEAR(OnScreen(3).x, 0.0f, 1e-2);
    // Point 3 of 12 lies at 3 * 30 = 90 degrees, and the radius of 100 becomes 96 pixels.
    EXPECT_NEAR(OnScreen(3).y, 96.0f, 1e-2);
}

TEST_F(RingDrawer, ResetLeavesNoPointsAndANewRingReplacesTheOld)
{
    m_ring->Configure(m_camera);
    m_ring->DrawRing(225.0f, 10.0f, {562.5f, 1218.0f});
    m_ring->Reset();
    EXPECT_EQ(m_line->PositionCount(), 0);
    // Reset keeps the configuration: the next ring needs no second Configure.
    m_ring->DrawRing(450.0f, 10.0f, {562.5f, 1218.0f});
    ASSERT_EQ(m_line->PositionCount(), 91);
    // Point 0 is right of the centre by the new radius, 450 * 0.96 = 432.
    EXPECT_NEAR(OnScreen(0).x, 540.0f + 432.0f, 1e-2);
}

TEST_F(RingDrawer, DrawingBeforeConfigureDrawsNothing)
{
    m_ring->DrawRing(225.0f, 10.0f, {562.5f, 1218.0f});
    EXPECT_EQ(m_line->PositionCount(), 0);
    // Reset must also cope with a drawer that has no camera and no points.
    m_ring->Reset();
    EXPECT_EQ(m_line->PositionCount(), 0);
}

} // namespace
} // namespace Ruvadi::UI::Controls
