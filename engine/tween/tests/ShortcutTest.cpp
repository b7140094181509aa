// The shortcuts on engine objects, and the library stepped by a runtime's frames.

#include "engine/AppInfo.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Material.h"
#include "engine/Runtime.h"
#include "engine/tween/TweenLibrary.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/UiShortcuts.h"
#include "engine/tween/tests/TweenTestSupport.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace Ruvadi::Engine
{
namespace
{

using Testing::LogLines;
using Testing::SteppedLibrary;

// A runtime on a manual clock with the library in its tween slot.
struct Frames : Testing::HeadlessRuntime
{
    // A member of the derived struct, so it is destroyed before the runtime it is attached to.
    TweenLibrary Library;
    Frames() { Library.AttachTo(Engine); }
};

float YawOf(const Transform& t)
{
    return t.LocalRotation.EulerAngles().y;
}

TEST(TweenShortcut, ARotationGoesTheShortestWayRoundOrTheFullTurn)
{
    // The library is stepped by hand here, and the runtime only supplies the objects: it is never
    // ticked.
    SteppedLibrary s;
    Frames f;
    auto& shortest = f.Engine.CreateObject("shortest").GetTransform();
    auto& full = f.Engine.CreateObject("full").GetTransform();
    shortest.LocalRotation = Quaternion::Euler(Vector3(0, 350, 0));
    full.LocalRotation = Quaternion::Euler(Vector3(0, 350, 0));
    LocalRotate(s.Library, shortest, Vector3(0, 10, 0), 1.0).SetEase(Ease::Linear);
    LocalRotate(s.Library, full, Vector3(0, 10, 0), 1.0, RotateMode::FullTurn).SetEase(Ease::Linear);
    s.Begin();
    s.Frame(0.25);
    EXPECT_NEAR(YawOf(shortest), 355.0f, 1e-3); // +20 degrees in all
    EXPECT_NEAR(YawOf(full), 265.0f, 1e-3);     // -340 degrees in all
    // Both modes end in the same orientation, so the sample at a quarter of the way is the one
    // that tells them apart.
    s.Frame(0.75);
    EXPECT_NEAR(YawOf(shortest), 10.0f, 1e-3);
    EXPECT_NEAR(YawOf(full), 10.0f, 1e-3);
}

TEST(TweenShortcut, ALookAtAboutTheVerticalAxisOnlyTurnsTheYaw)
{
    SteppedLibrary s;
    Frames f;
    auto& t = f.Engine.CreateObject("viewer").GetTransform();
    // The height of 50 must be ignored: from the origin the target lies at x 10, z 10, a yaw of 45
    // degrees, and the forward vector stays level.
    LookAt(s.Library, t, Vector3(10, 50, 10), 1.0, AxisConstraint::Y);
    s.Begin();
    s.Frame(1.0);
    const Vector3 euler = t.Rotation().EulerAngles();
    EXPECT_NEAR(euler.y, 45.0f, 1e-3);
    EXPECT_NEAR(std::fmod(euler.x + 360.0f, 360.0f), 0.0f, 1e-3);
    const Vector3 forward = t.Rotation() * Vector3::Forward();
    EXPECT_NEAR(forward.y, 0.0f, 1e-5);
}

TEST(TweenShortcut, WorldAxesMoveApartAndLocalMovesFollowTheParent)
{
    SteppedLibrary s;
    Frames f;
    auto& parent = f.Engine.CreateObject("parent");
    auto& child = f.Engine.CreateObject("child");
    child.GetTransform().SetParent(&parent.GetTransform());
    parent.GetTransform().LocalPosition = Vector3(10, 0, 0);
    // The ends are world coordinates. The child starts at world x 10 through its parent, so
    // halfway to 14 it is at 12, which is 2 in local terms. Both tweens write the same transform,
    // so each must leave the other's axis alone.
    MoveAxis(s.Library, child.GetTransform(), Axis::X, 14.0f, 1.0).SetEase(Ease::Linear);
    MoveAxis(s.Library, child.GetTransform(), Axis::Y, 2.0f, 0.5).SetEase(Ease::Linear);
    s.Begin();
    s.Frame(0.5);
    EXPECT_NEAR(child.GetTransform().Position().x, 12.0f, 1e-5);
    EXPECT_NEAR(child.GetTransform().Position().y, 2.0f, 1e-5);
    EXPECT_NEAR(child.GetTransform().LocalPosition.x, 2.0f, 1e-5);
}

TEST(TweenShortcut, AShakeStaysWithinItsStrengthAndEndsWhereItBegan)
{
    SteppedLibrary s;
    Frames f;
    auto& t = f.Engine.CreateObject("shaken").GetTransform();
    t.LocalPosition = Vector3(1, 2, 3);
    // A fixed seed makes the run repeatable; it is set before the shake is made, so its draws
    // cannot come from an earlier state.
    s.Library.Random().Seed(7);
    ShakeOptions options;
    options.Strength = Vector3(0.5f, 1.0f, 0.0f);
    options.Vibrato = 20;
    ShakePosition(s.Library, t, 1.0, options);
    s.Begin();
    bool moved = false;
    // Forty frames of 0.025 cover the full second, so the last one ends the shake.
    for (int i = 0; i < 40; ++i)
    {
        s.Frame(0.025);
        const Vector3 offset = t.LocalPosition - Vector3(1, 2, 3);
        EXPECT_LE(std::abs(offset.x), 0.5f + 1e-5f);
        EXPECT_LE(std::abs(offset.y), 1.0f + 1e-5f);
        // Zero strength on an axis must leave it exactly still.
        EXPECT_EQ(offset.z, 0.0f);
        // Without this a shake that never moved would pass the limit checks. A squared length of
        // 0.01 is an offset of 0.1.
        moved = moved || offset.SqrMagnitude() > 0.01f;
    }
    EXPECT_TRUE(moved);
    // Compared exactly: the end restores the start position and does not merely come near it.
    EXPECT_EQ(t.LocalPosition, Vector3(1, 2, 3));
}

TEST(TweenShortcut, TheSameSeedShakesTheSameWay)
{
    // Each call builds its own library and object, so the seed is the one thing that differs. The
    // sample is taken at 0.1 of 0.5 s, in mid-shake, where different seeds can show.
    const auto shake = [](std::uint64_t seed)
    {
        SteppedLibrary s;
        Frames f;
        auto& t = f.Engine.CreateObject("shaken").GetTransform();
        s.Library.Random().Seed(seed);
        ShakeRotation(s.Library, t, 0.5, ShakeOptions{});
        s.Begin();
        s.Frame(0.1);
        return t.LocalRotation;
    };
    EXPECT_EQ(shake(3), shake(3));
    EXPECT_NE(shake(3), shake(4));
}

TEST(TweenShortcut, MaterialAndUiValuesMoveThroughTheirAccessors)
{
    SteppedLibrary s;
    Material material("glow");
    float fill = 0;
    Color graphic(1, 0.5f, 0, 1);
    MaterialColor(s.Library, material, Color(0, 0, 1, 1), 1.0).SetEase(Ease::Linear);
    MaterialFloat(s.Library, material, "_Power", 4.0f, 1.0).SetEase(Ease::Linear);
    // The end of 3 becomes 1 before the tween runs, so halfway gives 0.5. Clamping the written
    // value alone would give 1.0 there, from 1.5.
    FillAmount(s.Library, Accessor<float>{[&] { return fill; }, [&](float v) { fill = v; }, &fill, {}}, 3.0f, 1.0)
        .SetEase(Ease::Linear);
    // The getter and setter carry the whole colour, but a fade must change alpha alone.
    GraphicFade(s.Library, Accessor<Color>{[&] { return graphic; }, [&](Color c) { graphic = c; }, &graphic, {}}, 0.0f,
                1.0)
        .SetEase(Ease::Linear);
    s.Begin();
    s.Frame(0.5);
    EXPECT_EQ(material.GetColor(), Color(0.5f, 0.5f, 1.0f, 1.0f));
    EXPECT_EQ(material.GetFloat("_Power"), 2.0f);
    EXPECT_EQ(fill, 0.5f); // the end is clamped to a full fill
    EXPECT_EQ(graphic, Color(1, 0.5f, 0, 0.5f));
}

// Frames through the runtime: the tween slot runs after Update, on game or real time.
class Maker final : public Component
{
public:
    std::function<void()> OnUpdate;

protected:
    void Update() override
    {
        if (OnUpdate)
            OnUpdate();
    }
};

TEST(TweenRuntime, ATweenMadeDuringAFrameFirstMovesInTheNext)
{
    Frames f;
    float value = 0;
    auto& maker = f.Engine.CreateObject("maker").AddComponent<Maker>();
    maker.OnUpdate = [&]
    {
        f.Library.To<float>([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0).SetEase(Ease::Linear);
        // Cleared so that later frames do not make another tween on the same value.
        maker.OnUpdate = nullptr;
    };
    f.Tick(0.0);
    f.Tick(0.25); // made in the first frame's Update (frame time 0); the first frame's step did not move it
    EXPECT_FLOAT_EQ(value, 0.25f);
}

TEST(TweenRuntime, ScaledTweensFollowTheTimeScaleAndUnscaledOnesRealTime)
{
    Frames f;
    float scaled = 0, unscaled = 0, slow = 0;
    const auto make = [&](float& v)
    {
        // v is captured by reference and refers to the caller's float, not to the parameter
        // itself, so it stays good after make returns.
        return f.Library.To<float>([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 1.0).SetEase(Ease::Linear);
    };
    make(scaled);
    make(unscaled).SetUpdate(TimeSource::Unscaled);
    // The tween's own scale still applies to real time: 0.25 * 0.5 = 0.125, although game time
    // stands still.
    make(slow).SetUpdate(TimeSource::Unscaled).SetTimeScale(0.5);
    f.Tick(0.0);
    EXPECT_TRUE(f.Engine.SetTimeScale(0.0));
    f.Tick(0.25);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_FLOAT_EQ(unscaled, 0.25f);
    EXPECT_FLOAT_EQ(slow, 0.125f);
    EXPECT_TRUE(f.Engine.SetTimeScale(0.5));
    // Half a second of real time is 0.25 s of game time: scaled goes from 0 to 0.25, unscaled from
    // 0.25 to 0.75.
    f.Tick(0.5);
    EXPECT_FLOAT_EQ(scaled, 0.25f);
    EXPECT_FLOAT_EQ(unscaled, 0.75f);
    LogLines log;
    EXPECT_FALSE(f.Engine.SetTimeScale(-1.0));
    EXPECT_FALSE(f.Engine.SetTimeScale(std::nan("")));
    // The refused values leave the last accepted scale in force.
    EXPECT_EQ(f.Engine.TimeScale(), 0.5);
}

TEST(TweenRuntime, ATweenOfADestroyedObjectIsKilledWithoutTouchingIt)
{
    Frames f;
    auto& object = f.Engine.CreateObject("doomed");
    bool killed = false, completed = false;
    // The tween outlives the transform it moves, so the library has to notice that the object is
    // gone before it reads or writes the position again.
    LocalMove(f.Library, object.GetTransform(), Vector3(10, 0, 0), 1.0)
        .OnKill([&] { killed = true; })
        .OnComplete([&] { completed = true; });
    f.Tick(0.0);
    f.Tick(0.25);
    f.Engine.Destroy(object); // outside a frame: freed at once
    f.Tick(0.25);
    EXPECT_TRUE(killed);
    // Losing the target ends the tween as a kill, so code waiting for completion is not told that
    // the move arrived.
    EXPECT_FALSE(completed);
    EXPECT_EQ(f.Library.ActiveTweens(), 0);
}

TEST(TweenRuntime, UiComponentsMoveThroughTheirOwnSettersAndStopWhenTheirObjectGoes)
{
    Frames f;
    auto& object = f.Engine.CreateObject("panel");
    auto& rect = object.AddComponent<RectTransform>();
    auto& image = object.AddComponent<Image>();
    auto& group = object.AddComponent<CanvasGroup>();
    AnchorPos(f.Library, rect, Vector2(100, 50), 1.0).SetEase(Ease::Linear);
    GraphicFade(f.Library, image, 0.0f, 1.0).SetEase(Ease::Linear);
    CanvasGroupFade(f.Library, group, 0.5f, 1.0).SetEase(Ease::Linear);
    // The toolkit clamps a fill to [0, 1]: the tween's end is clamped with it.
    FillAmount(f.Library, image, 2.0f, 1.0).From(0.0f).SetEase(Ease::Linear);
    f.Tick(0.0);
    f.Tick(0.5);
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, 50.0f);
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().y, 25.0f);
    EXPECT_FLOAT_EQ(image.Color().a, 0.5f);
    EXPECT_FLOAT_EQ(image.Color().r, 1.0f);
    // Alpha goes from 1 to 0.5, so halfway it is 0.75.
    EXPECT_FLOAT_EQ(group.Alpha(), 0.75f);
    // With the end clamped to 1, half of the way from 0 is 0.5; an end of 2 would already show a
    // full image.
    EXPECT_FLOAT_EQ(image.FillAmount(), 0.5f);
    // The fade and the fill both belong to the image. The tweens of the rect and the group have
    // other targets and stay for the next check.
    EXPECT_EQ(f.Library.KillTarget(&image), 2);

    f.Engine.Destroy(object); // outside a frame: freed at once
    // The count is read after a further frame, which gives the library a step in which to drop the
    // tweens whose object is gone.
    f.Tick(0.25);
    EXPECT_EQ(f.Library.ActiveTweens(), 0);
}

} // namespace
} // namespace Ruvadi::Engine
