/*
 * Ticks camera actions at chosen frames and checks the attributes they write and the state they
 * report. An action is authored on an actor, instantiated, fixed up against the playback and then
 * ticked with a destination list. Most write to that list, but switching cameras reaches other
 * actor instances registered with the playback, and scene grading writes to the runtime's shader
 * globals. Ramps take their starting value from the destination on their first running tick, so
 * what a test seeds there beforehand decides the result. The last test sends a mask setting
 * through save and load without any action.
 */
#include "cinematics/CameraRampActions.h"
#include "cinematics/CameraSetterActions.h"
#include "cinematics/MaskSettingXfer.h"
#include "cinematics/SceneLUTAction.h"
#include "cinematics/TextureMaskAction.h"
#include "cinematics/actors/CameraActor.h"
#include "cinematics/actors/VirtualActor.h"
#include "cinematics/actors/tests/ActorTestKit.h"
#include "core/xfer/XferLoad.h"
#include "core/xfer/XferSave.h"
#include "engine/Camera.h"
#include "engine/ShaderGlobals.h"

#include <gtest/gtest.h>

#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Cinematics::Actors
{
namespace
{

// An attribute list that keeps what is written, with each attribute's starting value.
class Attributes final : public AbstractActorInstance
{
public:
    explicit Attributes(const AbstractActor& actor) : AbstractActorInstance(actor) {}
    // There is no scene object behind this list, so an action ticked against it can act only
    // through attributes.
    [[nodiscard]] Engine::GameObject* GetRootGameObject() const override { return nullptr; }
    // An attribute that was never written reads as zero, and reading does not create an entry.
    [[nodiscard]] float GetFloat(Attribute a) const override { return Floats.contains(a) ? Floats.at(a) : 0.0f; }
    [[nodiscard]] Engine::Vector4 GetVector4(Attribute a) const override
    {
        return Vectors.contains(a) ? Vectors.at(a) : Engine::Vector4{};
    }
    [[nodiscard]] std::any GetObject(Attribute a) const override
    {
        return Objects.contains(a) ? Objects.at(a) : std::any{};
    }
    void Set(Attribute a, float v) override
    {
        Floats[a] = v;
        // Counts calls to Set, so a test can tell an action that wrote an unchanged value from one
        // that wrote nothing. Values seeded directly into the maps are not counted.
        ++Writes;
    }
    void Set(Attribute a, Engine::Vector4 v) override
    {
        Vectors[a] = v;
        ++Writes;
    }
    void Set(Attribute a, const std::any& v) override
    {
        Objects[a] = v;
        ++Writes;
    }

    // Open to the tests for seeding and checking. Their operator[] inserts a default for a missing
    // key, so an unwritten float reads as 0, while an unwritten object makes the any_cast throw.
    std::map<Attribute, float> Floats;
    std::map<Attribute, Engine::Vector4> Vectors;
    std::map<Attribute, std::any> Objects;
    int Writes = 0;
};

class CameraActionsTest : public ActorTest
{
protected:
    // Built in a lambda run on the spot because the object has to be placed under the root before
    // it gets its component. It must stay above Dest, which is constructed from it.
    VirtualActor& Holder = [this]() -> VirtualActor&
    {
        Engine::GameObject& object = Runtime.CreateObject("Holder");
        object.GetTransform().SetParent(&Root.GetTransform());
        return object.AddComponent<VirtualActor>();
    }();
    Attributes Dest{Holder};

    // Puts the action on a child object of the actor and registers it there. The caller sets the
    // action's fields afterwards, which works because they are read only once Start and the ticks
    // run.
    template <typename A> A& ActionOn(AbstractActor& actor)
    {
        Engine::GameObject& object = Runtime.CreateObject(std::string(A::kKindName));
        object.GetTransform().SetParent(&actor.Owner().GetTransform());
        auto& action = object.AddComponent<A>();
        actor.AddAction(action);
        return action;
    }
    template <typename A> A& Action() { return ActionOn<A>(Holder); }

    // The instance, fixed up against the playback.
    std::unique_ptr<AbstractActionInstance> Start(const AbstractAction& action)
    {
        auto instance = action.InstantiateAction();
        // This is where the instance is handed the playback, so it has to come before the first
        // tick.
        instance->Fixup(Playback);
        return instance;
    }

    // The state is read after the tick, so it describes the frame just played. The destination is
    // a parameter because a camera switch is ticked against a real camera instance instead of
    // Dest.
    static ActionState At(AbstractActionInstance& instance, IAttributeList& dest, float frame)
    {
        instance.Tick(dest, frame);
        return instance.State();
    }
};

TEST_F(CameraActionsTest, TheFieldOfViewRampsFromWhereItStartsToItsTarget)
{
    auto& zoom = Action<FieldOfViewAction>();
    zoom._fieldOfView = 30.0f;
    zoom._duration = 30;
    zoom.RelStartFrame(10);
    // Seeded past Set, which keeps Writes at 0 for the check that the first tick writes nothing.
    Dest.Floats[Attribute::FieldOfView] = 60.0f;
    auto instance = Start(zoom);
    EXPECT_EQ(At(*instance, Dest, 10.0f), ActionState::Running);
    EXPECT_EQ(Dest.Writes, 0) << "the first tick only records the start";
    // Frame 25 is 15 of 30 frames in, so the value is 60 + (30 - 60) * 0.5 = 45.
    EXPECT_EQ(At(*instance, Dest, 25.0f), ActionState::Running);
    EXPECT_FLOAT_EQ(Dest.Floats[Attribute::FieldOfView], 45.0f);
    // The ramp ends at 40. Half a frame later it must land on 30 exactly; running on unclamped
    // would give 29.5.
    EXPECT_EQ(At(*instance, Dest, 40.5f), ActionState::Done);
    EXPECT_FLOAT_EQ(Dest.Floats[Attribute::FieldOfView], 30.0f);
}

TEST_F(CameraActionsTest, ARampFirstTickedPastItsEndWritesNothing)
{
    auto& zoom = Action<FieldOfViewAction>();
    // Two frames from frame 10 end at 12, the very frame of the first running tick. No starting
    // value was recorded before the end, so the action finishes without touching the attribute.
    zoom._duration = 2;
    zoom.RelStartFrame(10);
    auto instance = Start(zoom);
    EXPECT_EQ(At(*instance, Dest, 9.0f), ActionState::Waiting);
    // Started at 10 by a tick at 9 that waited; the first running tick comes at 12.
    EXPECT_EQ(At(*instance, Dest, 12.0f), ActionState::Done);
    EXPECT_EQ(Dest.Writes, 0);
}

TEST_F(CameraActionsTest, TheFadeWritesItsOpacityOnEveryTickAndKeepsTheAlphaOfItsOpacity)
{
    auto& fade = Action<FadeCameraAction>();
    fade._duration = 30;
    auto instance = Start(fade);
    // Unlike the field of view, the fade writes on its first tick already. The colour carries
    // alpha 1 while the opacity is 0: they are separate attributes, and it is up to the receiver
    // to combine them.
    At(*instance, Dest, 0.0f);
    EXPECT_FLOAT_EQ(Dest.Floats[Attribute::Opacity], 0.0f);
    EXPECT_EQ(Dest.Vectors[Attribute::CameraFadeColor], (Engine::Vector4{0.0f, 0.0f, 0.0f, 1.0f}));
    At(*instance, Dest, 15.0f);
    EXPECT_FLOAT_EQ(Dest.Floats[Attribute::Opacity], 0.5f);
    EXPECT_EQ(At(*instance, Dest, 30.0f), ActionState::Done);

    auto& cut = Action<FadeCameraAction>();
    // With no span to ramp over, the first tick writes the ending opacity and finishes.
    cut._duration = 0;
    cut._endingOpacity = 0.75f;
    auto once = Start(cut);
    EXPECT_EQ(At(*once, Dest, 0.0f), ActionState::Done);
    EXPECT_FLOAT_EQ(Dest.Floats[Attribute::Opacity], 0.75f);
}

TEST_F(CameraActionsTest, TheViewportIsSetAtOnceOrPannedInFromTheRight)
{
    auto& set = Action<SetViewportAction>();
    set._duration = 0;
    set._viewport = Engine::Rect{0.25f, 0.0f, 0.5f, 1.0f};
    auto once = Start(set);
    EXPECT_EQ(At(*once, Dest, 0.0f), ActionState::Done);
    // The rectangle travels as a vector in the order x, y, width, height.
    EXPECT_EQ(Dest.Vectors[Attribute::Viewport], (Engine::Vector4{0.25f, 0.0f, 0.5f, 1.0f}));

    // Dest still holds the viewport set above, and the pan must not start from it. It slides from
    // x = 1 to 0, so halfway x is 0.5; starting from the old 0.25 it would be 0.125.
    auto& pan = Action<SetViewportAction>();
    pan._panMode = true;
    pan._duration = 30;
    auto panning = Start(pan);
    At(*panning, Dest, 0.0f);
    At(*panning, Dest, 15.0f);
    EXPECT_EQ(Dest.Vectors[Attribute::Viewport], (Engine::Vector4{0.5f, 0.0f, 1.0f, 1.0f}));
    EXPECT_EQ(At(*panning, Dest, 30.0f), ActionState::Done);
    EXPECT_EQ(Dest.Vectors[Attribute::Viewport], (Engine::Vector4{0.0f, 0.0f, 1.0f, 1.0f}));
}

TEST_F(CameraActionsTest, TheOneShotSettersWriteTheirAttributeAndFinish)
{
    auto& clear = Action<CameraClearSettingAction>();
    clear._clearFlags = CameraClearSettingAction::RuvadiCameraClearFlags::SolidColor;
    auto& freeze = Action<FreezeCameraAction>();
    auto& depth = Action<SetCameraDepthAction>();
    depth._cameraDepth = -2;
    for (const AbstractAction* action : std::initializer_list<const AbstractAction*>{&clear, &freeze, &depth})
    {
        auto instance = Start(*action);
        EXPECT_EQ(At(*instance, Dest, 0.0f), ActionState::Done) << action->ActionName();
    }
    // Flags and switches travel as floats: solid colour is 2 and a freeze is 1.
    EXPECT_FLOAT_EQ(Dest.Floats[Attribute::CameraClearFlag], 2.0f);
    EXPECT_FLOAT_EQ(Dest.Floats[Attribute::FreezeCamera], 1.0f);
    EXPECT_FLOAT_EQ(Dest.Floats[Attribute::CameraDepth], -2.0f);
}

TEST_F(CameraActionsTest, SwitchingToACameraTurnsEveryOtherCameraActorOff)
{
    const auto camera = [this](const std::string& name) -> CameraActor&
    {
        Engine::GameObject& object = Runtime.CreateObject(name);
        object.GetTransform().SetParent(&Root.GetTransform());
        // The engine camera is added before the actor and left disabled, so any camera found
        // enabled later is one the playback made.
        object.AddComponent<Engine::Camera>().SetEnabled(false);
        return object.AddComponent<CameraActor>();
    };
    CameraActor& a = camera("A");
    CameraActor& b = camera("B");
    CameraActor& c = camera("C");
    // An instance that belongs to no camera actor, visible from the start, to show that the switch
    // leaves other actors alone.
    Attributes other(Holder);
    other.Floats[Attribute::Visibility] = 1.0f;
    std::vector<std::unique_ptr<AbstractActorInstance>> cameras;
    for (CameraActor* actor : {&a, &b, &c})
    {
        cameras.push_back(actor->DoInstantiate(Playback));
        // All instances have to be registered before the action starts, as the switch reaches the
        // other cameras through the playback. The vector owns them for the rest of the test.
        ASSERT_TRUE(Playback.AddActorInstance(*actor, *cameras.back()));
    }
    ASSERT_TRUE(Playback.AddActorInstance(Holder, other));
    auto& switchTo = ActionOn<SetActiveCameraAction>(b);
    auto instance = Start(switchTo);
    // The action sits on b, so it is ticked against the second instance, its own actor's.
    EXPECT_EQ(At(*instance, *cameras[1], 0.0f), ActionState::Done);
    EXPECT_FLOAT_EQ(cameras[0]->GetFloat(Attribute::Visibility), 0.0f);
    EXPECT_FLOAT_EQ(cameras[1]->GetFloat(Attribute::Visibility), 1.0f);
    EXPECT_FLOAT_EQ(cameras[2]->GetFloat(Attribute::Visibility), 0.0f);
    EXPECT_FLOAT_EQ(other.Floats[Attribute::Visibility], 1.0f) << "not a camera actor";
    EXPECT_FALSE(a.GetForegroundCamera()->Enabled());

    auto& off = ActionOn<SetActiveCameraAction>(b);
    off._mode = SetActiveCameraAction::Mode::Deactivate;
    auto deactivate = Start(off);
    At(*deactivate, *cameras[1], 0.0f);
    EXPECT_FLOAT_EQ(cameras[1]->GetFloat(Attribute::Visibility), 0.0f);
}

TEST_F(CameraActionsTest, TheSceneGradingFadesInHoldsFadesOutAndSwitchesOffAtTheEnd)
{
    auto& grade = Action<SceneLUTAction>();
    grade._envBlendLUT = "LUT_Dusk";
    grade._envBlendDuration = 90;
    grade._blendInDuration = 15;
    grade._blendOutDuration = 15;
    auto instance = Start(grade);
    auto& globals = Runtime.Extension<Engine::ShaderGlobals>();
    // A weight of 1 means ungraded and 0 fully graded. Halfway through a blend the value is 0.25,
    // not 0.5, which fits the remaining share squared: at 7.5 of 15 frames, 0.5 * 0.5. The blend
    // out covers the last 15 of 90 frames, so at 75 the weight is still 0.
    const struct
    {
        float Frame;
        float Weight;
    } rows[] = {{0.0f, 1.0f}, {7.5f, 0.25f}, {15.0f, 0.0f}, {75.0f, 0.0f}, {82.5f, 0.25f}};
    for (const auto& row : rows)
    {
        EXPECT_EQ(At(*instance, Dest, row.Frame), ActionState::Running);
        EXPECT_FLOAT_EQ(*globals.GetGlobalFloat(SceneLUTAction::kWeight), row.Weight) << "at " << row.Frame;
        // The keyword is on even at frame 0, where the weight still shows the ungraded picture.
        EXPECT_TRUE(globals.IsKeywordEnabled(SceneLUTAction::kKeyword));
    }
    EXPECT_EQ(globals.Get(SceneLUTAction::kLutTexture),
              std::optional<Engine::ShaderGlobals::Value>(Engine::ShaderGlobals::TextureName{"LUT_Dusk"}));
    EXPECT_EQ(At(*instance, Dest, 90.0f), ActionState::Done);
    EXPECT_FALSE(globals.IsKeywordEnabled(SceneLUTAction::kKeyword));
}

TEST_F(CameraActionsTest, TheSceneGradingWeightRules)
{
    auto& grade = Action<SceneLUTAction>();
    grade._envBlendDuration = 60;
    EXPECT_FLOAT_EQ(grade.Weight(0.0f), 0.0f) << "no blend-in: fully graded at once";
    grade._blendInDuration = 10;
    // Takes precedence over the blend-in just set, under which frame 0 would have weight 1.
    grade._disableBlend = true;
    EXPECT_FLOAT_EQ(grade.Weight(0.0f), 0.0f) << "blending off: fully graded the whole span";
    EXPECT_FLOAT_EQ(grade.Weight(59.0f), 0.0f);
}

TEST_F(CameraActionsTest, ASceneGradingCutShortSwitchesItselfOff)
{
    auto& grade = Action<SceneLUTAction>();
    // No blend-in is set, so the first tick already grades fully. The weight of 1 after Dispose is
    // therefore a real reset; shader globals belong to the whole runtime and would otherwise
    // outlive the action.
    grade._envBlendDuration = 90;
    auto instance = Start(grade);
    At(*instance, Dest, 0.0f);
    auto& globals = Runtime.Extension<Engine::ShaderGlobals>();
    ASSERT_TRUE(globals.IsKeywordEnabled(SceneLUTAction::kKeyword));
    instance->Dispose(); // the segment ended at frame 0
    EXPECT_FALSE(globals.IsKeywordEnabled(SceneLUTAction::kKeyword));
    EXPECT_FLOAT_EQ(*globals.GetGlobalFloat(SceneLUTAction::kWeight), 1.0f);
}

TEST_F(CameraActionsTest, ASceneGradingDoesNothingInASimulation)
{
    // Has to be set before the instance is made and fixed up. The action then reports Done at
    // once, so nothing waits for a grading that never runs.
    Playback.Simulation = true;
    auto& grade = Action<SceneLUTAction>();
    grade._envBlendDuration = 90;
    auto instance = Start(grade);
    EXPECT_EQ(At(*instance, Dest, 0.0f), ActionState::Done);
    EXPECT_FALSE(Runtime.Extension<Engine::ShaderGlobals>().IsKeywordEnabled(SceneLUTAction::kKeyword));
}

TEST_F(CameraActionsTest, AMaskAtOnceWithPanModeSlidesInFromTheLeft)
{
    auto& mask = Action<TextureMaskAction>();
    mask._panModeLeft = true;
    auto instance = Start(mask);
    EXPECT_EQ(At(*instance, Dest, 0.0f), ActionState::Done);
    const auto written = std::any_cast<MaskSetting>(Dest.Objects[Attribute::MaskSetting]);
    EXPECT_TRUE(written.KeyUVX);
    // One full width to the left. The border flag and its size of 30 were not set here: they come
    // from the action's default setting.
    EXPECT_FLOAT_EQ(written.UVX, -1.0f);
    EXPECT_TRUE(written.KeyBorder);
    EXPECT_FLOAT_EQ(written.BorderSize, 30.0f);
}

TEST_F(CameraActionsTest, AMaskRampChangesOnlyTheKeyedValuesAndCarriesTheRestOver)
{
    // What the destination already shows: a top angle the ramp must leave alone and a curtain it
    // starts from.
    MaskSetting current;
    current.KeyTopAngle = true;
    current.TopAngle = 0.8f;
    current.KeyCurtain = true;
    current.Curtain = 1.0f;
    Dest.Objects[Attribute::MaskSetting] = current;
    auto& mask = Action<TextureMaskAction>();
    mask._maskSetting = MaskSetting{};
    // The border is keyed by default, so it is switched off to leave the curtain as the only value
    // that ramps.
    mask._maskSetting.KeyBorder = false;
    mask._maskSetting.KeyCurtain = true;
    mask._maskSetting.Curtain = 0.5f;
    mask._duration = 10;
    auto instance = Start(mask);
    At(*instance, Dest, 0.0f);
    EXPECT_EQ(At(*instance, Dest, 5.0f), ActionState::Running);
    const auto half = std::any_cast<MaskSetting>(Dest.Objects[Attribute::MaskSetting]);
    // Five of ten frames from 1.0 to 0.5 give 0.75. The top angle keeps both its value and its
    // flag, or the next reader would treat it as unset.
    EXPECT_FLOAT_EQ(half.Curtain, 0.75f);
    EXPECT_FLOAT_EQ(half.TopAngle, 0.8f);
    EXPECT_TRUE(half.KeyTopAngle);
    EXPECT_EQ(At(*instance, Dest, 10.0f), ActionState::Done);
    EXPECT_FLOAT_EQ(std::any_cast<MaskSetting>(Dest.Objects[Attribute::MaskSetting]).Curtain, 0.5f);
}

TEST(MaskSettingXfer, LoadingRestoresTheFlagsAndNumbersButNotTheColour)
{
    MaskSetting saved;
    saved.KeyCurtain = true;
    saved.Curtain = 0.4f;
    saved.KeyPixelSnap = true;
    saved.PixelSnap = true;
    saved.KeyBorderColor = true;
    saved.BorderColor = Engine::Color{1.0f, 0.0f, 0.0f, 1.0f};
    saved.KeyMaskMode = true;
    saved.MaskMode = RectangleShaderMaskMode::PerspectiveRectangularLeft;
    std::vector<std::uint8_t> bytes;
    Core::Xfer::XferSave save(bytes);
    // The same function serves both directions; the transfer object passed in decides whether it
    // writes or reads.
    XMaskSetting(save, saved);
    ASSERT_FALSE(save.Failed());

    MaskSetting loaded;
    // Differs from the saved default, so finding it true after the load proves that the flag came
    // from the stream.
    loaded.KeyBorder = false;
    Core::Xfer::XferLoad load(bytes);
    XMaskSetting(load, loaded);
    ASSERT_FALSE(load.Failed());
    EXPECT_TRUE(loaded.KeyCurtain);
    EXPECT_FLOAT_EQ(loaded.Curtain, 0.4f);
    EXPECT_TRUE(loaded.PixelSnap);
    EXPECT_TRUE(loaded.KeyBorder);
    EXPECT_EQ(loaded.MaskMode, RectangleShaderMaskMode::PerspectiveRectangularLeft);
    EXPECT_TRUE(loaded.KeyBorderColor);
    EXPECT_EQ(loaded.BorderColor, (Engine::Color{1.0f, 1.0f, 1.0f, 1.0f})) << "the colour travels as a hash only";

    // A truncated stream fails the load instead of reading past its end.
    bytes.resize(bytes.size() / 2);
    MaskSetting partial;
    Core::Xfer::XferLoad cut(bytes);
    XMaskSetting(cut, partial);
    // A short stream is reported only through the flag, so a caller has to check it before using
    // the values.
    EXPECT_TRUE(cut.Failed());
}

} // namespace
} // namespace Ruvadi::Cinematics::Actors
