// The reality visuals: the look for the hour (with the wrap past midnight), the sun's angles by preset and clock, a
// look applied once per change of the chosen look (never again in a steady frame), the switch of reality, the
// missing template and the reference that does not load, the sky, fog, ambient, light and probe, and the renderers
// around the player with the shadow plane.

#include "activities/api/EvtRealitySwitched.h"
#include "core/StaticCh.h"
#include "core/tests/GroupLog.h"
#include "engine/Quaternion.h"
#include "engine/RenderSettings.h"
#include "map/api/EvtMapAvatarPosition.h"
#include "map/api/PrimaryThresholdRadius.h"
#include "map/ar/tests/LooksTestKit.h"
#include "ui/framework/api/EvtScreenClosed.h"
#include "ui/framework/api/EvtScreenOpened.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace Ruvadi::Map::AR
{
namespace
{

using namespace Testing;
using testing::ElementsAre;
using testing::Pair;

// The warnings are what some tests read: the group from Warning, created here before the code first asks.
[[maybe_unused]] const Core::LogGroup& s_looksLog =
    Core::LogGroup::Create("controller.realities", Core::LogLevel::Warning);

// --- Pure rules

struct HourCase
{
    const char* Name;
    int Hour;
    const char* Expected; // "" for no look
};

// Empty fixture whose purpose is to carry the HourCase parameter to the test below.
class LookForTheHour : public testing::TestWithParam<HourCase>
{
};

// The start hour belongs to a look and the end hour does not. Day covers 6 to 17; Night starts
// later than it ends, so it covers 18 to 23 and 0 to 5.
TEST_P(LookForTheHour, IsTheMatchingLookWithTheWrapPastMidnight)
{
    RealityList list("List");
    auto day = std::make_shared<Reality>("Day");
    day->startHour = 6;
    day->endHour = 18;
    auto night = std::make_shared<Reality>("Night");
    night->startHour = 18;
    night->endHour = 6;
    list.realities = {day, night};

    const auto chosen = RealityVisualsController::ChooseLook(list, GetParam().Hour);

    // A null result is turned into an empty string, so that "no look" can be compared like a name.
    EXPECT_EQ(chosen != nullptr ? chosen->Name() : std::string(), GetParam().Expected);
}

// The cases sit on both sides of each border: 5 and 6 around the start of Day, 17 and 18 around
// its end, and 23 and 0 around midnight.
INSTANTIATE_TEST_SUITE_P(Cases, LookForTheHour,
                         testing::Values(HourCase{"BeforeDawn", 5, "Night"}, HourCase{"Dawn", 6, "Day"},
                                         HourCase{"LastDayHour", 17, "Day"}, HourCase{"Dusk", 18, "Night"},
                                         HourCase{"LateNight", 23, "Night"}, HourCase{"Midnight", 0, "Night"}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The parameterised cases run as Cases/LookForTheHour, so this plain test can share the suite name
// without clashing with their fixture.
TEST(LookForTheHour, IsNoneWhenNoLookCoversTheHourAndAnyForEqualHours)
{
    RealityList list("List");
    auto day = std::make_shared<Reality>("Day");
    day->startHour = 6;
    day->endHour = 18;
    list.realities = {day};
    EXPECT_EQ(RealityVisualsController::ChooseLook(list, 5), nullptr);
    // Hour 18 is the end hour itself and is already outside, which leaves a gap when no other look
    // takes over there.
    EXPECT_EQ(RealityVisualsController::ChooseLook(list, 18), nullptr);

    // Equal start and end hours mean the whole day and not an empty span, so 9 to 9 matches hours
    // before, at and after 9.
    auto allDay = std::make_shared<Reality>("AllDay");
    allDay->startHour = 9;
    allDay->endHour = 9;
    for (int hour : {0, 8, 9, 23})
        EXPECT_TRUE(RealityVisualsController::Matches(*allDay, hour)) << hour;
}

// One row for the sun: a preset, a local time, hours to add to that time and the expected angles
// in degrees. A fixed preset ignores the time; DayTime::None uses it.
struct SunCase
{
    const char* Name;
    DayTime Preset;
    int Hours;
    int Minutes;
    float HourOffset;
    Engine::Vector3 Expected;
};

class SunAngles : public testing::TestWithParam<SunCase>
{
};

TEST_P(SunAngles, FollowThePresetOrTheClock)
{
    SettableClock clock;
    clock.SetLocal(GetParam().Hours, GetParam().Minutes, 0);

    const auto angles = RealityVisualsController::SunAngles(GetParam().Preset, clock.GetNow(), GetParam().HourOffset);

    EXPECT_NEAR(angles.x, GetParam().Expected.x, 1e-4);
    EXPECT_NEAR(angles.y, GetParam().Expected.y, 1e-4);
    // The sun is turned about x and y only, so z is compared exactly while the other two get a
    // small tolerance.
    EXPECT_EQ(angles.z, 0.0f);
}

// By the clock, x is 15 degrees per hour minus 90, and y stays at -90. Half past nine gives 9.5 *
// 15 - 90 = 52.5. With three hours added, 22 becomes 25 and wraps to 1, which gives 15 - 90 = -75.
// A preset value outside the named ones is treated like None, so 18 o'clock gives 270 - 90 = 180.
INSTANTIATE_TEST_SUITE_P(
    Cases, SunAngles,
    testing::Values(SunCase{"NoonWhateverTheTime", DayTime::Noon, 22, 10, 0.0f, {115, 45, 0}},
                    SunCase{"Sunrise", DayTime::Sunrise, 3, 0, 0.0f, {145, 45, 0}},
                    SunCase{"Sunset", DayTime::Sunset, 3, 0, 0.0f, {145, 15, 0}},
                    SunCase{"Night", DayTime::Night, 12, 0, 0.0f, {120, 0, 0}},
                    SunCase{"ClockAtHalfPastNine", DayTime::None, 9, 30, 0.0f, {52.5f, -90, 0}},
                    SunCase{"ClockOnTheHorizonAtSix", DayTime::None, 6, 0, 0.0f, {0, -90, 0}},
                    SunCase{"ClockOverheadAtNoon", DayTime::None, 12, 0, 0.0f, {90, -90, 0}},
                    SunCase{"ClockBelowAtMidnight", DayTime::None, 0, 0, 0.0f, {-90, -90, 0}},
                    SunCase{"ClockWithHoursAdded", DayTime::None, 22, 0, 3.0f, {-75, -90, 0}},
                    SunCase{"UnknownPresetFollowsTheClock", static_cast<DayTime>(9), 18, 0, 0.0f, {180, -90, 0}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(PickingHour, AddsTheControllersHoursAcrossMidnight)
{
    SettableClock clock;
    clock.SetLocal(22, 0, 0);
    // 22 + 3 = 25 wraps to 1, and below 22 - 23 = -1 wraps to 23, so the result stays within 0 to
    // 23 in both directions.
    EXPECT_EQ(RealityVisualsController::PickingHour(clock.GetNow(), 3.0f), 1);
    EXPECT_EQ(RealityVisualsController::PickingHour(clock.GetNow(), -23.0f), 23);
    // An offset that is not a number counts as none.
    EXPECT_EQ(RealityVisualsController::PickingHour(clock.GetNow(), std::nanf("")), 22);
    // Infinity has no hour to wrap to either and is ignored in the same way.
    EXPECT_EQ(RealityVisualsController::PickingHour(clock.GetNow(), INFINITY), 22);
}

// --- The controller in the scene

class RealityVisuals : public LooksScene
{
protected:
    // Builds two realities with one look each. Prime keeps the values AddLook gives it, while
    // Mirror gets distinct colours, sun and sky values, so a setting that is not carried over
    // shows up as a difference.
    void SetUp() override
    {
        LooksScene::SetUp();
        // These channels are static and would carry a value from one test into the next, so they
        // are emptied both before and after a test.
        Core::StaticCh<EvtCurrentReality>::Clear();
        Core::StaticCh<PrimaryThresholdRadius>::Clear();
        Prime = AddLook(Runtime->Content(), "PrimeDay");
        Mirror = AddLook(Runtime->Content(), "MirrorNight");
        Mirror.Look->dayTime = DayTime::Night;
        Mirror.Look->fogColor = Engine::Color(0.1f, 0.2f, 0.3f, 1.0f);
        Mirror.Look->ambientSkyColor = Engine::Color(0.4f, 0.4f, 0.5f, 1.0f);
        Mirror.Look->ambientEquatorColor = Engine::Color(0.3f, 0.3f, 0.4f, 1.0f);
        Mirror.Look->ambientGroundColor = Engine::Color(0.2f, 0.2f, 0.3f, 1.0f);
        Mirror.Look->sunColor = Engine::Color(0.5f, 0.6f, 1.0f, 1.0f);
        Mirror.Look->sunIntensity = 0.25f;
        Mirror.Look->sunQuality = SunQuality::HighQuality;
        Mirror.Look->speedx = 0.5f;
        Mirror.Look->speedy = 0.25f;
        Mirror.Look->rotation = 30.0f;
        // Each reality has a list of its own, so switching the reality name is enough to move from
        // one look to the other.
        AddList(Runtime->Content(), "List_Prime", {Prime.Look});
        AddList(Runtime->Content(), "List_Mirror", {Mirror.Look});
    }
    void TearDown() override
    {
        Core::StaticCh<EvtCurrentReality>::Clear();
        Core::StaticCh<PrimaryThresholdRadius>::Clear();
        LooksScene::TearDown();
    }

    // The name is set before the event is sent, because whoever handles the event has to find the
    // new reality already in place.
    void SwitchTo(std::string reality)
    {
        Realities.Current = std::move(reality);
        Core::StaticCh<Activities::EvtRealitySwitched>::Send({});
    }
    // Reduces the recorded replacements to their layers in the order they were made, so that order
    // can be checked as well.
    [[nodiscard]] std::vector<LayerKind> ReplacedLayers() const
    {
        std::vector<LayerKind> layers;
        for (const auto& replacement : Map.Replaced)
            layers.push_back(replacement.Layer);
        return layers;
    }

    LookContent Prime;
    LookContent Mirror;
};

TEST_F(RealityVisuals, AppliesTheRealitysLookOnceAndNotAgainInSteadyFrames)
{
    auto& controller = AddController();
    // A preset that differs from the look's: the look must still not be applied again frame after frame.
    controller.dayTime = DayTime::Noon;

    // The list and the materials load over several frames; 40 leaves enough of them for the look
    // to be applied.
    Frames(40);

    // The number beside the name counts the layers that received a material; here it is the full
    // five.
    ASSERT_THAT(Applied, ElementsAre(Pair("PrimeDay", 5)));
    EXPECT_THAT(ReplacedLayers(),
                ElementsAre(LayerKind::LAYER_UNDEFINED, LayerKind::LAYER_BUILDINGS, LayerKind::LAYER_LANDUSE,
                            LayerKind::LAYER_ROADS, LayerKind::LAYER_WATER));
    for (std::size_t i = 0; i < Map.Replaced.size(); ++i)
        EXPECT_EQ(Map.Replaced[i].Material, Prime.Materials[i]) << i;
    EXPECT_EQ(controller.CurrentReality(), Prime.Look);
    EXPECT_EQ(Core::StaticCh<EvtCurrentReality>::Get().Look, Prime.Look);
    // A look without a preset keeps the controller's.
    EXPECT_EQ(controller.dayTime, DayTime::Noon);

    // Another 100 frames without a change must add nothing, neither a replacement nor an applied
    // look.
    Frames(100);
    EXPECT_EQ(Map.Replaced.size(), 5U);
    EXPECT_EQ(Applied.size(), 1U);
}

TEST_F(RealityVisuals, ASwitchOfRealityAppliesTheNewRealitysLookOnce)
{
    auto& controller = AddController();
    Frames(40);
    ASSERT_EQ(Applied.size(), 1U);

    SwitchTo("Mirror");
    Frames(40);

    ASSERT_THAT(Applied, ElementsAre(Pair("PrimeDay", 5), Pair("MirrorNight", 5)));
    // Map.Replaced keeps growing across looks: entries 0 to 4 are from Prime and 5 to 9 from
    // Mirror, which is why index 5 is checked next.
    EXPECT_EQ(Map.Replaced.size(), 10U);
    EXPECT_EQ(Map.Replaced[5].Material, Mirror.Materials[0]);
    EXPECT_EQ(Core::StaticCh<EvtCurrentReality>::Get().Look, Mirror.Look);
    // Mirror's look has a preset of its own, so it overwrites the controller's. The look in the
    // test above has none and leaves it alone.
    EXPECT_EQ(controller.dayTime, DayTime::Night);

    const auto& settings = Runtime->Extension<Engine::RenderSettings>();
    EXPECT_EQ(settings.FogColor, Mirror.Look->fogColor);
    EXPECT_EQ(settings.AmbientSkyColor, Mirror.Look->ambientSkyColor);
    EXPECT_EQ(settings.AmbientEquatorColor, Mirror.Look->ambientEquatorColor);
    EXPECT_EQ(settings.AmbientGroundColor, Mirror.Look->ambientGroundColor);
    // The fog colour is set although fog itself stays off.
    EXPECT_FALSE(settings.Fog);
    EXPECT_EQ(Sun->LightColor, Mirror.Look->sunColor);
    EXPECT_FLOAT_EQ(Sun->Intensity, 0.25f);
    // The night preset turns the sun whatever the clock says.
    const auto expected = Engine::Quaternion::Euler({120.0f, 0.0f, 0.0f});
    const auto actual = Holder->GetTransform().LocalRotation;
    // A quaternion and its negative describe the same rotation, so the absolute value of the dot
    // product is compared with 1 instead of comparing the components.
    EXPECT_NEAR(std::abs(actual.x * expected.x + actual.y * expected.y + actual.z * expected.z + actual.w * expected.w),
                1.0, 1e-5);

    Frames(60);
    EXPECT_EQ(Map.Replaced.size(), 10U);
}

TEST_F(RealityVisuals, SetsTheSkyMaterialAndMakesItTheSkybox)
{
    auto moving = std::make_shared<Engine::TextureAsset>("clouds");
    auto stationary = std::make_shared<Engine::TextureAsset>("stars");
    auto probe = std::make_shared<Engine::TextureAsset>("night probe");
    // The assets are registered under the same keys that the references below use, and before the
    // controller starts to load them.
    Runtime->Content().Register("clouds", moving);
    Runtime->Content().Register("stars", stationary);
    Runtime->Content().Register("night probe", probe);
    Mirror.Look->moving = RealityReference<Engine::TextureAsset>("clouds");
    Mirror.Look->stationary = RealityReference<Engine::TextureAsset>("stars");
    Mirror.Look->reflectionProbe = RealityReference<Engine::TextureAsset>("night probe");
    // The reality is chosen before the controller exists, so no switch event is needed; the
    // controller has to read it for itself.
    Realities.Current = "Mirror";
    AddController();

    Frames(40);

    Engine::Material* sky = SkyMaterial();
    // The skybox must be the very material the look's values are written to, or the settings
    // checked below would not show in the sky.
    EXPECT_EQ(Runtime->Extension<Engine::RenderSettings>().Skybox.get(), sky);
    EXPECT_FLOAT_EQ(sky->GetFloat("_SpeedX"), 0.5f);
    EXPECT_FLOAT_EQ(sky->GetFloat("_SpeedY"), 0.25f);
    EXPECT_FLOAT_EQ(sky->GetFloat("_Rotation"), 30.0f);
    EXPECT_FLOAT_EQ(sky->GetFloat("_SunDisk"), 2.0f);
    // Exactly one of the three keywords may be on, and it has to agree with the number in
    // _SunDisk, which is 2 for high quality.
    EXPECT_FALSE(sky->IsKeywordEnabled("_SUNDISK_NONE"));
    EXPECT_FALSE(sky->IsKeywordEnabled("_SUNDISK_SIMPLE"));
    EXPECT_TRUE(sky->IsKeywordEnabled("_SUNDISK_HIGH_QUALITY"));
    EXPECT_EQ(sky->GetTexture(Engine::Shader::PropertyToID("_Moving")).get(), &moving->Texture());
    EXPECT_EQ(sky->GetTexture(Engine::Shader::PropertyToID("_Stationary")).get(), &stationary->Texture());
    EXPECT_EQ(Probe->CustomBakedTexture.get(), &probe->Texture());
}

// Walks through the disk qualities one look at a time, reading the number and the three keywords
// after each.
TEST_F(RealityVisuals, TheSunDiskFollowsTheLooksQuality)
{
    struct Case
    {
        SunQuality Quality;
        float Disk;
        bool None;
        bool Simple;
        bool High;
    };
    auto& controller = AddController();
    // With this flag on, a list put straight on the controller is used, so each case needs one
    // frame and no switch of reality.
    controller.SHOW_ALTERNATE_REALITY = true;
    int n = 0;
    // The order matters: None comes after HighQuality, so a keyword left on from the look before
    // would be noticed. The value 7 names no quality and has to behave like None.
    for (const Case& c :
         {Case{SunQuality::Simple, 1, false, true, false}, Case{SunQuality::HighQuality, 2, false, false, true},
          Case{SunQuality::None, 0, true, false, false}, Case{static_cast<SunQuality>(7), 0, true, false, false}})
    {
        // A new name and a new look for each case make sure the controller sees a change and
        // applies it.
        const std::string name = "Sky" + std::to_string(++n);
        auto look = AddLook(Runtime->Content(), name);
        look.Look->sunQuality = c.Quality;
        controller.realityList = AddList(Runtime->Content(), name + "_list", {look.Look});
        Frame();

        Engine::Material* sky = SkyMaterial();
        EXPECT_FLOAT_EQ(sky->GetFloat("_SunDisk"), c.Disk) << name;
        EXPECT_EQ(sky->IsKeywordEnabled("_SUNDISK_NONE"), c.None) << name;
        EXPECT_EQ(sky->IsKeywordEnabled("_SUNDISK_SIMPLE"), c.Simple) << name;
        EXPECT_EQ(sky->IsKeywordEnabled("_SUNDISK_HIGH_QUALITY"), c.High) << name;
    }
}

TEST_F(RealityVisuals, TheHourOfTheDayChangesTheLookOnceWhenItCrossesIntoTheNextLook)
{
    auto day = AddLook(Runtime->Content(), "Day");
    day.Look->startHour = 6;
    day.Look->endHour = 18;
    auto night = AddLook(Runtime->Content(), "Night");
    night.Look->startHour = 18;
    night.Look->endHour = 6;
    night.Look->dayTime = DayTime::Night;
    // The two looks overlap nowhere; a third that covers the whole day comes first and is overruled by them.
    auto always = AddLook(Runtime->Content(), "Always");
    // At 17:59 both Always and Day match, and at 18:00 both Always and Night; the later entry in
    // the list is the one expected each time.
    AddList(Runtime->Content(), "List_Hours", {always.Look, day.Look, night.Look});
    // Points the Prime reality at the list with the hours. This happens before the controller is
    // added, so its first load already finds it.
    Gmt.SetTemplates({[]
                      {
                          Protos::Gmt::RuvadiGMTProto envelope;
                          envelope.TemplateId = "ARP_Prime";
                          envelope.MutableAltReality().U3DRefVisualSettings = "List_Hours";
                          return envelope;
                      }()});
    // One minute before the border, so the hour is still 17 and Day is the look to apply.
    Clock.SetLocal(17, 59, 0);
    AddController();
    Frames(60);
    ASSERT_THAT(Applied, ElementsAre(Pair("Day", 5)));

    // Only the clock moves and no event is sent, so the controller has to notice the new hour by
    // itself within the frames that follow.
    Clock.SetLocal(18, 0, 0);
    Frames(30);

    EXPECT_THAT(Applied, ElementsAre(Pair("Day", 5), Pair("Night", 5)));
    EXPECT_EQ(Map.Replaced.size(), 10U);
}

TEST_F(RealityVisuals, AMissingRealityTemplateKeepsTheLookInForce)
{
    auto& controller = AddController();
    Frames(40);
    ASSERT_EQ(controller.CurrentReality(), Prime.Look);

    SwitchTo("Nowhere");
    Frames(40);

    EXPECT_EQ(controller.CurrentReality(), Prime.Look);
    // With no template there is no list for this reality, so the list becomes null while the look
    // already shown stays in force.
    EXPECT_EQ(controller.AltRealityList(), nullptr);
    EXPECT_EQ(Map.Replaced.size(), 5U);
    EXPECT_EQ(Applied.size(), 1U);
}

TEST_F(RealityVisuals, AReferenceThatDoesNotLoadLeavesItsPartAndIsWarnedAboutOnce)
{
    // Listens from before the controller is added, so warnings from the first load would be caught
    // as well.
    Core::Testing::GroupLog lines("controller.realities");
    // Two kinds of failure are set up: a key that was never registered and a registered asset
    // whose load fails. Both must be reported with the key in the message.
    Mirror.Look->groundMaterial = RealityReference<Engine::Material>("no_such_material");
    Runtime->Content().SetLoadBehaviour("MirrorNight_water", Engine::LoadBehaviour::Fail("bad bundle"));
    AddController();
    Frames(40);

    // Mirror is shown three times, so a warning given on each load attempt would be counted three
    // times instead of once.
    for (int i = 0; i < 3; ++i)
    {
        SwitchTo("Mirror");
        Frames(40);
        SwitchTo("Prime");
        Frames(40);
    }

    EXPECT_EQ(lines.Containing("could not load visual setting: no_such_material").size(), 1U);
    EXPECT_EQ(lines.Containing("could not load visual setting: MirrorNight_water").size(), 1U);
    // Only the first two looks matter here, so the total is left open; the check guards the index
    // used next.
    ASSERT_GE(Applied.size(), 2U);
    // Two of the five materials are missing, so three layers are replaced and the other two keep
    // what they had.
    EXPECT_THAT(Applied[1], Pair("MirrorNight", 3));
    // The parts that do load are loaded once for the three visits and not again on each switch.
    EXPECT_EQ(Runtime->Content().CountsOf("MirrorNight_building").Completed, 1);
}

TEST_F(RealityVisuals, TwoLoadsOfTheSameListShareEveryAssetLoad)
{
    // The map manager asks for the looks when the inventory arrives; the controller asks again while that runs.
    auto first = RealityVisualsController::LoadCurrentRealityVisuals();
    // One frame lets the first load get under way without finishing it, so the second call meets
    // loads that are still running.
    Frame();
    auto second = RealityVisualsController::LoadCurrentRealityVisuals();
    Frames(40);

    ASSERT_TRUE(first.IsDone());
    ASSERT_TRUE(second.IsDone());
    // The second caller has to get a result of its own even though it started no asset load
    // itself.
    ASSERT_NE(second.Result(), nullptr);
    EXPECT_TRUE(Prime.Look->waterMaterial.IsLoaded());
    // One completed load for two requests shows that the second joined the first; separate loads
    // would give 2.
    EXPECT_EQ(Runtime->Content().CountsOf("PrimeDay_ground").Completed, 1);
    EXPECT_EQ(Runtime->Content().CountsOf("PrimeDay_water").Completed, 1);
}

TEST_F(RealityVisuals, AListThatDoesNotLoadChangesNothing)
{
    // Only the list of Mirror fails, so the first look from Prime still loads and gives the test a
    // state to compare with.
    Runtime->Content().SetLoadBehaviour("List_Mirror", Engine::LoadBehaviour::Fail("gone"));
    auto& controller = AddController();
    Frames(40);
    const RealityList* primeList = controller.AltRealityList();
    ASSERT_NE(primeList, nullptr);

    SwitchTo("Mirror");
    Frames(40);

    // Unlike a missing template, which clears the list, a list that fails to load leaves both the
    // previous list and the look untouched.
    EXPECT_EQ(controller.AltRealityList(), primeList);
    EXPECT_EQ(controller.CurrentReality(), Prime.Look);
    EXPECT_EQ(Map.Replaced.size(), 5U);
}

TEST_F(RealityVisuals, DestroyingTheControllerPutsTheFogColourBack)
{
    // Read before the controller exists, so it is the colour from before any look was applied.
    const auto before = Runtime->Extension<Engine::RenderSettings>().FogColor;
    Realities.Current = "Mirror";
    AddController();
    Frames(40);
    // Without proof that the colour really changed, finding the old one at the end would show
    // nothing.
    ASSERT_EQ(Runtime->Extension<Engine::RenderSettings>().FogColor, Mirror.Look->fogColor);

    Runtime->Destroy(*Holder);
    Frame();

    EXPECT_EQ(Runtime->Extension<Engine::RenderSettings>().FogColor, before);
    // The skybox is taken away as well, so the scene does not go on using the sky material of a
    // controller that has gone.
    EXPECT_EQ(Runtime->Extension<Engine::RenderSettings>().Skybox, nullptr);
}

// --- The renderers around the player

class AroundThePlayer : public RealityVisuals
{
protected:
    // Runs the wider SetUp first, since Mirror is created there, and then gives Mirror three
    // renderer templates. Prime gets none, which lets a test see renderers disappear on a switch.
    void SetUp() override
    {
        RealityVisuals::SetUp();
        for (const char* name : {"rings", "background", "area"})
            Runtime->Content().Register(name, RendererTemplate(name));
        Mirror.Look->mapEntityInteractiveThresholdRenderer = RealityReference<Engine::ObjectTemplate>("rings");
        Mirror.Look->dynamicBackground = RealityReference<Engine::ObjectTemplate>("background");
        Mirror.Look->playableArea = RealityReference<Engine::ObjectTemplate>("area");
        Realities.Current = "Mirror";
    }
    // Returns the renderers in the controller's order as recording ones. An empty slot, or a
    // renderer of another type, becomes null, so callers check the pointers they depend on.
    [[nodiscard]] static std::vector<RecordingRenderer*> Recording(const RealityVisualsController& controller)
    {
        std::vector<RecordingRenderer*> renderers;
        for (auto* renderer : controller.Renderers())
            renderers.push_back(dynamic_cast<RecordingRenderer*>(renderer));
        return renderers;
    }
};

TEST_F(AroundThePlayer, TheLooksRenderersArePlacedBesideTheControllersParent)
{
    auto& controller = AddController();
    Frames(40);

    const auto renderers = Recording(controller);
    ASSERT_EQ(renderers.size(), 3U);
    const char* names[] = {"rings", "background", "area"};
    for (std::size_t i = 0; i < renderers.size(); ++i)
    {
        ASSERT_NE(renderers[i], nullptr) << names[i];
        EXPECT_EQ(renderers[i]->Owner().Name(), names[i]);
        // The controller's parent is the Map object. As its children, and not the controller's
        // own, the renderers are unaffected by the turning that the sun's angles give the
        // controller's object.
        EXPECT_EQ(renderers[i]->Owner().GetTransform().Parent(), &Runtime->Find("Map")->GetTransform());
    }

    // Another look takes its renderers with it.
    SwitchTo("Prime");
    Frames(40);
    // Prime's look names no renderers, so the objects go and the slots hold null instead of
    // pointers to destroyed renderers.
    EXPECT_EQ(Runtime->Find("rings"), nullptr);
    for (auto* renderer : controller.Renderers())
        EXPECT_EQ(renderer, nullptr);
}

TEST_F(AroundThePlayer, AnotherScreenHidesTheRenderersAndTheMapShowsThemAgain)
{
    auto& controller = AddController();
    Frames(40);
    const auto renderers = Recording(controller);
    ASSERT_NE(renderers[0], nullptr);

    // The screen state is changed before the event, so a handler that asks which screen is showing
    // gets the new answer. No frame is run: the renderers react during the event itself.
    Ui.Show("store");
    Core::StaticCh<UI::Framework::EvtScreenOpened>::Send({"store"});
    // Shown is optional, so a renderer that was never told anything does not pass as one that was
    // told false.
    for (auto* renderer : renderers)
        EXPECT_EQ(renderer->Shown, std::optional<bool>(false));
    EXPECT_FALSE(renderers[0]->Owner().ActiveSelf());

    // Coming back takes both events in this order, the store closing and the map opening, with the
    // map already reported as the current screen.
    Ui.Show("map");
    Core::StaticCh<UI::Framework::EvtScreenClosed>::Send({"store"});
    Core::StaticCh<UI::Framework::EvtScreenOpened>::Send({"map"});
    for (auto* renderer : renderers)
        EXPECT_EQ(renderer->Shown, std::optional<bool>(true));
    EXPECT_TRUE(renderers[0]->Owner().ActiveSelf());
}

TEST_F(AroundThePlayer, TheRadiiReachTheRenderersAndScaleTheShadowPlane)
{
    auto& controller = AddController();
    Frames(40);
    // Sets a known scale first, so the value checked below comes from the new radii and not from
    // the start of the scene.
    Plane->GetTransform().LocalScale = {1.0f, 1.0f, 1.0f};

    Core::StaticCh<PrimaryThresholdRadius>::Set(PrimaryThresholdRadius{{40, 20}});

    EXPECT_EQ(Plane->GetTransform().LocalScale, Engine::Vector3(13.0f, 13.0f, 13.0f));
    // The renderers receive the whole list in its given order, while the plane turns it into one
    // scale for all three axes.
    for (auto* renderer : Recording(controller))
        EXPECT_EQ(renderer->Radii, (std::vector<std::int32_t>{40, 20}));

    // An empty list leaves the plane as it was.
    Core::StaticCh<PrimaryThresholdRadius>::Set(PrimaryThresholdRadius{{}});
    EXPECT_EQ(Plane->GetTransform().LocalScale, Engine::Vector3(13.0f, 13.0f, 13.0f));
}

TEST_F(AroundThePlayer, TheAvatarsPositionMovesTheRenderersAndTheShadowPlane)
{
    auto& controller = AddController();
    Frames(40);

    // The avatar's position has two parts: the first becomes x and the second z, with the height
    // at 0. So (12, -7) is expected as (12, 0, -7), for the plane and for the renderers alike.
    Core::StaticCh<EvtMapAvatarPosition>::Send(EvtMapAvatarPosition{{12.0f, -7.0f}});

    EXPECT_EQ(Plane->GetTransform().Position(), Engine::Vector3(12.0f, 0.0f, -7.0f));
    for (auto* renderer : Recording(controller))
        EXPECT_EQ(renderer->Owner().GetTransform().Position(), Engine::Vector3(12.0f, 0.0f, -7.0f));
}

} // namespace
} // namespace Ruvadi::Map::AR
