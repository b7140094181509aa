/*
 * Checks how JSON fields become configured action components, and how bad fields are turned down.
 * The fixture registers the kinds once per test, and Make then runs a kind's reader on a fresh
 * object, resolving actor names through a scope that knows a single actor, Door. Successful reads
 * are cast to the concrete action and compared member by member; failed reads are matched on a
 * fragment of the error message. Nothing is started or ticked here, so the authored data is what
 * counts.
 */
#include "cinematics/MotionActionKinds.h"

#include "cinematics/MoveToAction.h"
#include "cinematics/ReparentAttachableAction.h"
#include "cinematics/RotateByAction.h"
#include "cinematics/SimpleSplineAction.h"
#include "cinematics/tests/MotionTestKit.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace Ruvadi::Cinematics
{
namespace
{

using Testing::ExpectNear;
using Testing::Yaw;

using nlohmann::json;

// Member order matters here: AddActor uses the Runtime, Cutscene and Playback of the base, which
// are built first, and the lookup in Scope hands out Door. SetUp has already filled Kinds when a
// test body begins.
class MotionActionKindsTest : public Testing::MotionTest
{
protected:
    void SetUp() override { ASSERT_TRUE(AddMotionActionKinds(Kinds)); }

    // Creates a new runtime object per call, named after the kind, so two calls in one test never
    // share an object. A failed read comes back as an error in the Result, which callers must test
    // before dereferencing.
    Core::Result<AbstractAction*> Make(std::string_view kind, const json& fields)
    {
        auto& object = Runtime.CreateObject(std::string(kind));
        return Kinds.MakeAction(kind, object, fields, Scope);
    }

    CutsceneKinds Kinds;
    Testing::PlainActor& Door = AddActor("Door");
    // Any name but "Door" resolves to null, which is how the TargetNamesNoActor case gets its
    // error for "Window".
    KindReadScope Scope{.FindActor = [this](std::string_view name) -> AbstractActor*
                        {
                            return name == "Door" ? &Door : nullptr;
                        }};
};

TEST_F(MotionActionKindsTest, RegistersEveryTransformAndTheSplineAction)
{
    for (const char* kind : {"SetPositionAction", "SetRotationAction", "SetScaleAction", "SetVisibilityAction",
                             "MoveByAction", "RotateByAction", "MoveToAction", "RotateToAction", "TestLerpToAction",
                             "ReparentAttachableAction", "SimpleSplineAction"})
        EXPECT_TRUE(Kinds.HasActionKind(kind)) << kind;
    // SetUp has registered the same kinds already, so this call is the second one and must answer
    // false.
    EXPECT_FALSE(AddMotionActionKinds(Kinds)) << "a second registration is refused";
}

TEST_F(MotionActionKindsTest, ReadsAMoveToWithItsTarget)
{
    const auto made = Make("MoveToAction", json::parse(R"({"target": {"actor": "Door", "offset": [0, 0, -2],
        "offsetSpace": 1}, "moveMode": 1, "speed": 3, "deltaDone": 0.05, "rotateMode": 2, "duration": 12})"));
    ASSERT_TRUE(made) << made.Error().Message;
    // The cast is unchecked: it relies on the kind string passed to Make matching the type named
    // here.
    const auto& move = static_cast<const MoveToAction&>(**made);
    EXPECT_EQ(move._target._actor, &Door);
    EXPECT_EQ(move._target._offset, (Engine::Vector3{0.0f, 0.0f, -2.0f}));
    EXPECT_EQ(move._target._offsetCoordinateSpace, Target::OffsetCoordinateSpace::DirToTargetOnTargetXZPlane);
    EXPECT_EQ(move._moveMode, MoveToAction::MoveMode::ConstantSpeed);
    EXPECT_EQ(move._speed.Get(0.0f), 3.0f);
    EXPECT_FLOAT_EQ(move._deltaDone, 0.05f);
    EXPECT_EQ(move._rotateMode, MoveToAction::RotateMode::SlerpMoveDestination);
    EXPECT_FLOAT_EQ(move._lerpFactor.Get(0.0f), 0.1f) << "an absent field keeps its default";
    EXPECT_EQ(move._duration, 12);
}

TEST_F(MotionActionKindsTest, ReadsASplineWithItsKeyframesMeasured)
{
    // The enum fields are given as numbers: rotationMode 4 must come out as LookAtTarget and
    // lookAtMode 2 as LinearFactor, so reordering those enums changes what a description means.
    const auto made = Make("SimpleSplineAction", json::parse(R"({"keyframes": [{"pos": [0, 0, 0]},
        {"pos": [10, 0, 0], "rot": [0, 90, 0]}], "speed": 5, "mode": 0, "rotationMode": 4,
        "lookAtTarget": {"actor": "Door"}, "lookAtMode": 2, "syncFirstKeyframe": false})"));
    ASSERT_TRUE(made) << made.Error().Message;
    const auto& walk = static_cast<const SimpleSplineAction&>(**made);
    ASSERT_EQ(walk._kf.size(), 2u);
    EXPECT_EQ(walk._kf[1]._pos, (Engine::Vector3{10.0f, 0.0f, 0.0f}));
    EXPECT_NEAR(walk._kf[1]._rot.AsEuler().y, 90.0f, 1e-3f);
    // The distance is not in the JSON. It is worked out while reading, here 10 for the way from
    // (0, 0, 0) to (10, 0, 0).
    EXPECT_NEAR(walk._kf[1]._distance, 10.0f, 1e-4f);
    EXPECT_EQ(walk._speed.Get(0.0f), 5.0f);
    EXPECT_EQ(walk._rotationMode, SimpleSplineAction::RotationMode::LookAtTarget);
    EXPECT_EQ(walk._lookAtTarget._actor, &Door);
    EXPECT_EQ(walk._lookAtMode, SimpleSplineAction::LookAtMode::LinearFactor);
    EXPECT_FALSE(walk._syncFirstKeyframe);
}

TEST_F(MotionActionKindsTest, ReadsAxisLocksAndAttachPoints)
{
    const auto spin = Make("RotateByAction", json::parse(R"({"speedY": 2, "axesRotationLock": 5})"));
    ASSERT_TRUE(spin) << spin.Error().Message;
    // The locks are a bit mask: 5 is binary 101, two axes locked at once, and has to equal X and Z
    // combined.
    EXPECT_EQ(static_cast<const RotateByAction&>(**spin)._axesRotationLock, AxisLock::X_Axis | AxisLock::Z_Axis);
    const auto take =
        Make("ReparentAttachableAction", json::parse(R"({"target": {"actor": "Door"}, "propIDToMove": "sword",
                               "attachPointToAttachTo": 2})"));
    ASSERT_TRUE(take) << take.Error().Message;
    EXPECT_EQ(static_cast<const ReparentAttachableAction&>(**take)._attachPointToAttachTo,
              Avatar::Mesh::AttachPoint::Prop_R_Hand);
}

// One rejected description. Name becomes part of the test's name, so it must be unique and use
// letters and digits; Fields must be well-formed JSON, since json::parse throws before Make is
// reached otherwise.
struct BadFieldsCase
{
    const char* Name;
    const char* Kind;
    const char* Fields;
    const char* Says;
};

// WithParamInterface adds just the parameter. TestWithParam would bring in a second testing::Test
// base next to the one from the fixture.
class MotionActionKindsBadFields : public MotionActionKindsTest, public testing::WithParamInterface<BadFieldsCase>
{
};

TEST_P(MotionActionKindsBadFields, RefusesTheDescriptionNamingTheField)
{
    const auto made = Make(GetParam().Kind, json::parse(GetParam().Fields));
    ASSERT_FALSE(made);
    // Looks for a fragment, so the wording around it may change, but the field name and the stated
    // range may not.
    EXPECT_NE(made.Error().Message.find(GetParam().Says), std::string::npos) << made.Error().Message;
}

// Range cases sit just past a limit: mode 3 for 0 to 2, locks 8 for 0 to 7. In PathTooLong both
// coordinates fit a float, whose maximum is about 3.4e38, but their difference of 6e38 does not,
// so the length cannot be represented. The keyframe case also fixes that the message carries the
// index of the faulty entry.
INSTANTIATE_TEST_SUITE_P(
    Cases, MotionActionKindsBadFields,
    testing::Values(
        BadFieldsCase{"UnknownField", "MoveToAction", R"({"sped": 3})", "'sped' is not a field"},
        BadFieldsCase{"ModeOutOfRange", "SimpleSplineAction", R"({"mode": 3})", "'mode' is outside 0 to 2"},
        BadFieldsCase{"TargetNotAnObject", "MoveToAction", R"({"target": "Door"})", "'target' is not an object"},
        BadFieldsCase{"TargetNamesNoActor", "MoveToAction", R"({"target": {"actor": "Window"}})",
                      "names no actor 'Window'"},
        BadFieldsCase{"UnknownTargetField", "RotateToAction", R"({"target": {"actr": "Door"}})",
                      "'actr' is not a field"},
        BadFieldsCase{"OffsetSpaceOutOfRange", "TestLerpToAction", R"({"target": {"offsetSpace": 3}})",
                      "'offsetSpace' is outside 0 to 2"},
        BadFieldsCase{"KeyframesNotAList", "SimpleSplineAction", R"({"keyframes": {"pos": [0, 0, 0]}})",
                      "'keyframes' is not a list"},
        BadFieldsCase{"KeyframeWithoutThreeNumbers", "SimpleSplineAction", R"({"keyframes": [{"pos": [0, 0]}]})",
                      "keyframes[0]: field 'pos' is not a list of 3 numbers"},
        BadFieldsCase{"PathTooLong", "SimpleSplineAction",
                      R"({"keyframes": [{"pos": [-3e38, 0, 0]}, {"pos": [3e38, 0, 0]}]})", "too long to measure"},
        BadFieldsCase{"LocksOutOfRange", "SetRotationAction", R"({"axesRotationLock": 8})",
                      "'axesRotationLock' is outside 0 to 7"},
        BadFieldsCase{"NotAnAttachPoint", "ReparentAttachableAction", R"({"attachPointToAttachTo": 99})",
                      "is not an attach point"},
        BadFieldsCase{"NegativeScaleDuration", "SetScaleAction", R"({"duration": -1})", "'duration' is outside"}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::Cinematics
