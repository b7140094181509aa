/*
 * Checks how the Android API level is read through an AndroidBridge, and checks the fake phone
 * that plays the Java side. The fixture's tests ask PlatformFacts, which goes through the bridge
 * it was given; a FakeVibrator built on that bridge answers and records what was asked. The
 * FakeVibrator tests use a bridge directly, as an app would, and compare the recorded calls as
 * text, so both their order and their argument types count.
 */
#include "engine/PlatformFacts.h"

#include "engine/AndroidBridge.h"
#include "engine/FakeVibrator.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
namespace
{

class PlatformFactsTest : public testing::Test
{
protected:
    Runtime m_runtime{std::make_shared<ManualClock>(), AppInfo{}, DeviceInfo{}};
    // Obtained from m_runtime, so m_runtime has to stay declared above it: members are built in
    // order of declaration.
    PlatformFacts& m_facts = PlatformFacts::Of(m_runtime);
    AndroidBridge m_bridge;
};

TEST_F(PlatformFactsTest, ThisMachineIsNoMobilePlatformAndHasNoApiLevel)
{
    EXPECT_FALSE(m_facts.IsMobilePlatform());
    EXPECT_EQ(m_facts.AndroidApiLevel(), -1);
}

TEST_F(PlatformFactsTest, ReadsTheApiLevelThroughTheBridgeOnEachAsk)
{
    m_facts.SetMobilePlatform(true);
    m_facts.SetBridge(&m_bridge);
    EXPECT_EQ(m_facts.AndroidApiLevel(), -1) << "no Build$VERSION class";
    {
        FakeVibrator device(m_bridge, 25);
        EXPECT_EQ(m_facts.AndroidApiLevel(), 25);
        EXPECT_EQ(m_facts.AndroidApiLevel(), 25);
        // Two asks leave two entries, which shows that the level is read anew each time and not
        // cached.
        EXPECT_EQ(device.Calls(), (std::vector<std::string>{"Build$VERSION.SDK_INT", "Build$VERSION.SDK_INT"}));
    }
    // The block above has ended the first fake before this one uses the same bridge. An unreadable
    // level gives -1 but leaves the mobile flag as it was set.
    FakeVibrator unreadable(m_bridge, -1);
    EXPECT_EQ(m_facts.AndroidApiLevel(), -1);
    EXPECT_TRUE(m_facts.IsMobilePlatform());
}

// A static field of another kind than int.
class TextVersion final : public IAndroidJavaClass
{
public:
    std::optional<AndroidValue> GetStatic(std::string_view) override { return AndroidValue(std::string("26")); }
    std::optional<AndroidValue> CallStatic(std::string_view, const AndroidArgs&) override { return std::nullopt; }
};

TEST_F(PlatformFactsTest, CountsAVersionThatIsNotAnIntAsUnreadable)
{
    m_facts.SetBridge(&m_bridge);
    m_bridge.RegisterStaticClass(PlatformFacts::kBuildVersionClass, std::make_shared<TextVersion>());
    EXPECT_EQ(m_facts.AndroidApiLevel(), -1);
}

// The vibrator as the phone's Java side shows it, reached as an app would reach it.
std::shared_ptr<IAndroidJavaObject> Vibrator(AndroidBridge& bridge)
{
    // The results are used unchecked, so a FakeVibrator must already be alive on the bridge. These
    // two lookups are recorded as well and come first in Calls().
    const auto player = bridge.FindClass(AndroidBridge::kPlayerClass);
    const auto activity = player->GetStatic("currentActivity");
    // Refers into activity, which therefore has to outlive every use of object.
    const auto& object = std::get<std::shared_ptr<IAndroidJavaObject>>(*activity);
    const auto service = object->CallForResult("getSystemService", {std::string("vibrator")});
    return std::get<std::shared_ptr<IAndroidJavaObject>>(*service);
}

TEST(FakeVibrator, RecordsTheOldCallsBelowApiLevel26)
{
    AndroidBridge bridge;
    FakeVibrator device(bridge, 25);
    EXPECT_EQ(bridge.FindClass(FakeVibrator::kVibrationEffectClass), nullptr);
    const auto vibrator = Vibrator(bridge);
    EXPECT_TRUE(vibrator->Call("vibrate", {std::int64_t{100}}));
    EXPECT_TRUE(vibrator->Call("vibrate", {std::vector<std::int64_t>{0, 50, 50, 50}, std::int32_t{-1}}));
    // A refused call is still recorded: it shows below as vibrate(100), without the L that marks a
    // 64-bit argument.
    EXPECT_FALSE(vibrator->Call("vibrate", {std::int32_t{100}})) << "vibrate takes a long";
    EXPECT_TRUE(vibrator->Call("cancel", {}));
    EXPECT_EQ(device.Calls(),
              (std::vector<std::string>{"EnginePlayer.currentActivity", "Activity.getSystemService(\"vibrator\")",
                                        "Vibrator.vibrate(100L)", "Vibrator.vibrate(long[]{0, 50, 50, 50}, -1)",
                                        "Vibrator.vibrate(100)", "Vibrator.cancel()"}));
}

TEST(FakeVibrator, MakesEffectsAndVibratesThemFromApiLevel26)
{
    AndroidBridge bridge;
    FakeVibrator device(bridge, 26);
    const auto vibrator = Vibrator(bridge);
    const auto effects = bridge.FindClass(FakeVibrator::kVibrationEffectClass);
    ASSERT_NE(effects, nullptr);
    EXPECT_EQ(std::get<std::int32_t>(*effects->GetStatic("DEFAULT_AMPLITUDE")), -1);
    const auto oneShot = effects->CallStatic("createOneShot", {std::int64_t{100}, std::int32_t{-1}});
    const auto waveform =
        effects->CallStatic("createWaveform", {std::vector<std::int64_t>{0, 50, 50, 50}, std::int32_t{-1}});
    EXPECT_FALSE(effects->CallStatic("createOneShot", {std::int32_t{100}, std::int32_t{-1}})) << "ms is a long";
    ASSERT_TRUE(oneShot);
    ASSERT_TRUE(waveform);
    EXPECT_TRUE(vibrator->Call("vibrate", {*oneShot}));
    EXPECT_TRUE(vibrator->Call("vibrate", {*waveform}));
    // Holds just the two vibrate calls, without the activity and service lookups that Vibrator()
    // made.
    EXPECT_EQ(device.VibratorCalls(),
              (std::vector<std::string>{"Vibrator.vibrate(OneShot(100L, -1))",
                                        "Vibrator.vibrate(Waveform(long[]{0, 50, 50, 50}, -1))"}));
    device.ClearCalls();
    EXPECT_TRUE(device.Calls().empty());
}

} // namespace
} // namespace Ruvadi::Engine
