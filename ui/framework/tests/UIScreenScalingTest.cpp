// The screens' contextual data sets, the scaling to the screen from a reference resolution, and the camera-space
// canvas that follows the main camera.

#include "core/Singleton.h"
#include "engine/Camera.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "protocol/core/DataStructs.msg.h"
#include "ui/framework/controls/UIMainCameraSpaceCanvas.h"
#include "ui/framework/controls/UIScalingHelper.h"
#include "ui/framework/controls/UIScreenHelper.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace Ruvadi::UI::Framework
{
namespace
{

using StringEntries = std::map<std::string, std::string>;

// Flattens a context map to plain strings so that a test can compare a whole set at once. The type
// check does not stop the run: an entry of another kind is reported with its key and copied all
// the same.
StringEntries StringsOf(const UIScreenData::ContextMap& map)
{
    StringEntries entries;
    for (const auto& [key, data] : map)
    {
        EXPECT_EQ(data.ContextualDataTypeCase(),
                  Protos::Gmt::ScreenUIContextualData::ContextualDataTypeOneofCase::StringData)
            << key;
        entries.emplace(key, data.StringData());
    }
    return entries;
}

TEST(ScreenContextualData, FixedSetsOpenTheirPages)
{
    // Comparing whole maps means that an extra or missing key fails as surely as a wrong value.
    // The two tracker sets share their "mapoverlay" entry and differ only in the page named under
    // "questtracker".
    EXPECT_EQ(StringsOf(UIScreenHelper::QuestTrackerMissionContextualData()),
              (StringEntries{{"mapoverlay", "questtracker"}, {"questtracker", "missions"}}));
    EXPECT_EQ(StringsOf(UIScreenHelper::QuestTrackerCampaignContextualData()),
              (StringEntries{{"mapoverlay", "questtracker"}, {"questtracker", "campaignlist"}}));
    EXPECT_EQ(StringsOf(UIScreenHelper::RealitySelectContextualData()), (StringEntries{{"mapoverlay", "realities"}}));
    EXPECT_EQ(StringsOf(UIScreenHelper::HeroProfileContextualData()),
              (StringEntries{{"playerprofile", "playerprofilescreenstate"}}));
    EXPECT_EQ(StringsOf(UIScreenHelper::AvatarCustomizationContextualData()),
              (StringEntries{{"playerprofile", "avatarcustomization"}}));
}

TEST(ScreenContextualData, BuildersSetOneValue)
{
    using Case = Protos::Gmt::ScreenUIContextualData::ContextualDataTypeOneofCase;
    EXPECT_EQ(UIScreenHelper::GetIntScreenUIContextualData(7).IntData(), 7);
    // Zero must still select the int case, so that a set value of 0 can be told from data with
    // nothing set.
    EXPECT_EQ(UIScreenHelper::GetIntScreenUIContextualData(0).ContextualDataTypeCase(), Case::IntData);
    const auto feature = UIScreenHelper::GetStoreLocationFeatureProtoFromFactionId("FAC_wardens");
    EXPECT_EQ(feature.FactionBaseStore().RefFacFactionId, "FAC_wardens");
    const auto data = UIScreenHelper::GetStoreLocationScreenUIContextualData(feature);
    // A wrong case ends the test here, because the next line reads the payload that belongs to
    // this case.
    ASSERT_EQ(data.ContextualDataTypeCase(), Case::StoreLocationFeatureProtoData);
    EXPECT_EQ(data.StoreLocationFeatureProtoData().FactionBaseStore().RefFacFactionId, "FAC_wardens");
}

// Gives each test its own runtime with a 2160 x 3840 screen against a 1080 x 1920 reference. Both
// ratios are 2, so a scaled value is expected to be double its input.
class Scaling : public testing::Test
{
protected:
    // A fatal failure in SetUp keeps the test body from running, so no scaling is checked against
    // a screen of another size.
    void SetUp() override { ASSERT_TRUE(m_runtime->SetScreen(Engine::ScreenInfo{.Width = 2160, .Height = 3840})); }

    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    std::shared_ptr<Engine::Runtime> m_runtime =
        std::make_shared<Engine::Runtime>(m_clock, Engine::AppInfo{}, Engine::DeviceInfo{});
    // Must stay declared after m_runtime: members are initialised in declaration order and
    // destroyed in reverse, so the swap is made from a live runtime and ends before the fixture
    // lets go of it.
    Core::Singleton<Engine::Runtime>::Restore m_runtimeSwap = Core::Singleton<Engine::Runtime>::Temp(m_runtime);
    const UIScalingHelper m_scaling{Engine::Vector2(1080.0f, 1920.0f)};
};

TEST_F(Scaling, ScalesFromTheReferenceToTheScreen)
{
    EXPECT_FLOAT_EQ(m_scaling.GetFixedPixelValueFromWidth(54.0f), 108.0f);
    EXPECT_FLOAT_EQ(m_scaling.GetFixedPixelValueFromHeight(96.0f), 192.0f);
    const Engine::Vector2 point = m_scaling.GetFixedScreenPoint(Engine::Vector2(540.0f, 480.0f));
    EXPECT_FLOAT_EQ(point.x, 1080.0f);
    EXPECT_FLOAT_EQ(point.y, 960.0f);
    Protos::Common::Vector2Data wire;
    wire.X = 540.0f;
    wire.Y = 480.0f;
    // The overload for the wire vector must agree with the one for the engine vector: 540 x 2 =
    // 1080 and 480 x 2 = 960.
    EXPECT_FLOAT_EQ(m_scaling.GetFixedScreenPoint(wire).x, 1080.0f);
    EXPECT_FLOAT_EQ(m_scaling.GetFixedScreenPoint(wire).y, 960.0f);
    const Engine::Vector2 size = m_scaling.GetFixedSizeFromWidth(Engine::Vector2(108.0f, 192.0f));
    EXPECT_FLOAT_EQ(size.x, 216.0f);
    EXPECT_FLOAT_EQ(size.y, 384.0f);
}

TEST_F(Scaling, ScreenWidthShareIsClampedToTheCameraArea)
{
    auto& camera = m_runtime->CreateObject("Main Camera").AddComponent<Engine::Camera>();
    camera.ViewportRect = Engine::Rect(0.5f, 0.0f, 0.5f, 1.0f); // the right half of the screen
    // The expectations are built from this rectangle, so they follow the camera's area and not the
    // full screen.
    const Engine::Rect area = camera.PixelRect();
    struct Case
    {
        float Pixels;
        float Share;
    };
    // Share is the input divided by the reference width of 1080, held between 0 and 1: 540 gives
    // 0.5, 5000 would give about 4.6 and stops at 1, and -20 stops at 0.
    for (const Case c : {Case{540.0f, 0.5f}, Case{5000.0f, 1.0f}, Case{-20.0f, 0.0f}, Case{0.0f, 0.0f}})
    {
        SCOPED_TRACE(c.Pixels);
        EXPECT_FLOAT_EQ(m_scaling.GetFixedValueFromScreenWidth(c.Pixels, camera), area.x + c.Share * area.width);
    }
    EXPECT_FLOAT_EQ(m_scaling.GetFixedValueFromScreenWidth(5000.0f, camera), area.x + area.width);
    // Shows that the offset takes part in the checks above; with an area starting at 0, a result
    // that left out area.x would pass as well.
    EXPECT_GT(area.x, 0.0f);
}

TEST(MainCameraSpaceCanvas, FollowsWhicheverCameraIsMain)
{
    auto clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime runtime(clock, Engine::AppInfo{}, Engine::DeviceInfo{});
    auto& first = runtime.CreateObject("Main Camera");
    first.AddComponent<Engine::Camera>();
    auto& panel = runtime.CreateObject("panel");
    auto& canvas = panel.AddComponent<Engine::Canvas>();
    // The follower sits on the same object as the canvas whose camera it sets; the test never
    // assigns a camera itself.
    auto& follower = panel.AddComponent<UIMainCameraSpaceCanvas>();
    runtime.Tick();
    EXPECT_EQ(canvas.WorldCamera(), first.GetComponent<Engine::Camera>());

    // The cached camera stays while it is active and enabled, even beside another main camera.
    auto& second = runtime.CreateObject("Main Camera");
    second.AddComponent<Engine::Camera>();
    runtime.Tick();
    EXPECT_EQ(canvas.WorldCamera(), first.GetComponent<Engine::Camera>());

    runtime.Destroy(first);
    // Two ticks pass before the check, so the switch to the remaining camera may take up to two
    // frames after the destroy call.
    runtime.Tick();
    runtime.Tick();
    EXPECT_EQ(canvas.WorldCamera(), second.GetComponent<Engine::Camera>());
    // The follower's own camera and the one set on the canvas must be the same after the switch.
    EXPECT_EQ(follower.GetCamera().get(), second.GetComponent<Engine::Camera>());
}

} // namespace
} // namespace Ruvadi::UI::Framework
