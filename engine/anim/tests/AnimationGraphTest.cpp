// The animation graph: blending along a path (port weights, additive and override layers, masks), the crossing rule
// of clip events, game-time against manual evaluation, root motion, node destruction, jobs over the stream, and
// refused input.

#include "engine/anim/AnimationGraph.h"

#include "engine/AnimationClip.h"
#include "engine/AnimationEvent.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/AnimationStream.h"
#include "engine/anim/RuntimeAnimationGraphs.h"
#include "engine/tween/AnimationDriver.h"
#include "engine/tween/AnimationSteps.h"
#include "engine/tween/Animator.h"
#include "engine/tween/tests/TweenTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
namespace
{

using Testing::LogLines;

// The curve holds x over the whole length, so the arm's position depends on the weights and not on
// the time a test steps to.
std::shared_ptr<AnimationClip> Holding(std::string name, std::string path, float x, float length = 1.0f)
{
    auto clip = std::make_shared<AnimationClip>(std::move(name), length);
    clip->SetCurve(std::move(path), TransformProperty::LocalPositionX, AnimationCurve::Constant(0, length, x));
    return clip;
}

class EventRecorder final : public Component, public IAnimationEventReceiver
{
public:
    void OnAnimationEvent(const AnimationEvent& event) override
    {
        Heard.push_back(event.FunctionName + "@" + std::to_string(Time != nullptr ? *Time : 0.0));
        if (OnHeard)
            OnHeard();
    }
    std::vector<std::string> Heard;
    // Not owned: it points at a clock that must outlive the deliveries.
    const double* Time = nullptr;
    // Runs after the event is recorded, so an event whose callback tears things down still counts
    // as heard.
    std::function<void()> OnHeard;
};

// A model "Hero" with an animator, an arm and a hand under the arm.
struct Rig : Testing::HeadlessRuntime
{
    // The members are built in this order: the animator is added to a hero that exists already,
    // and the constructor body then links objects that are all made.
    GameObject& Hero = Engine.CreateObject("Hero");
    Animator& Anim = Hero.AddComponent<Animator>();
    GameObject& Arm = Engine.CreateObject("Arm");
    GameObject& Hand = Engine.CreateObject("Hand");
    Rig()
    {
        // The parenting gives the paths the clips use: "Arm" from the hero, and "Arm/Hand" for the
        // hand.
        Arm.GetTransform().SetParent(&Hero.GetTransform());
        Hand.GetTransform().SetParent(&Arm.GetTransform());
    }
    float ArmX() const { return Arm.GetTransform().LocalPosition.x; }
};

// Weights for a three-layer graph and the arm's x they should give. The arm rests at 0, so a
// weight that reaches nothing adds nothing.
struct BlendCase
{
    const char* Name;
    float BaseWeight;     // layer 0
    float MixA;           // clip A (x = 2) in the base layer's mixer
    float MixB;           // clip B (x = 4) in the same mixer
    float AdditiveWeight; // layer 1, additive: clip C (x = 1 over a rest of 0)
    float OverrideWeight; // layer 2, override: clip D (x = 10)
    float ArmX;
};

class AnimationGraphBlend : public testing::TestWithParam<BlendCase>
{
};

TEST_P(AnimationGraphBlend, MultipliesWeightsAlongThePathAddsAdditiveLayersAndOverridesByWeight)
{
    const BlendCase& c = GetParam();
    Rig rig;
    auto graph = AnimationGraph::Create(rig.Engine, "Hero", GraphUpdateMode::Manual);
    auto output = graph.CreateOutput("Animation", &rig.Anim);
    auto layers = graph.CreateLayerMixer();
    auto base = graph.CreateMixer();
    base.AddInput(graph.CreateClipNode(Holding("A", "Arm", 2.0f)), c.MixA);
    base.AddInput(graph.CreateClipNode(Holding("B", "Arm", 4.0f)), c.MixB);
    // AddInput returns the port it took, which is also the layer's number in the calls below.
    EXPECT_EQ(layers.AddInput(base, c.BaseWeight), 0);
    EXPECT_EQ(layers.AddInput(graph.CreateClipNode(Holding("C", "Arm", 1.0f)), c.AdditiveWeight), 1);
    EXPECT_EQ(layers.AddInput(graph.CreateClipNode(Holding("D", "Arm", 10.0f)), c.OverrideWeight), 2);
    // Additive is a property of the port, not of the clip: the same clip on port 2 would be
    // blended over the layers below.
    layers.SetLayerAdditive(1, true);
    EXPECT_TRUE(layers.IsLayerAdditive(1));
    EXPECT_FALSE(layers.IsLayerAdditive(2));
    output.SetSource(layers);

    graph.Evaluate(0.1f);
    EXPECT_NEAR(rig.ArmX(), c.ArmX, 1e-5f);
}

// OverrideBlendsOverWhatIsBelow, traced: the mixer gives 1 x 2 = 2, the additive layer adds 0.5 x
// 1 for 2.5, and the override leaves half of that and takes half of 10, so 1.25 + 5 = 6.25.
// LayerWeightScalesTheMix: 0.5 x 2 + 0.5 x 4 = 3, halved by the layer to 1.5.
INSTANTIATE_TEST_SUITE_P(Cases, AnimationGraphBlend,
                         testing::Values(BlendCase{"OneClipWhole", 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 2.0f},
                                         BlendCase{"MixerWeightsSum", 1.0f, 0.5f, 0.25f, 0.0f, 0.0f, 2.0f},
                                         BlendCase{"LayerWeightScalesTheMix", 0.5f, 0.5f, 0.5f, 0.0f, 0.0f, 1.5f},
                                         BlendCase{"AdditiveAddsItsWeightedChange", 1.0f, 1.0f, 0.0f, 0.5f, 0.0f, 2.5f},
                                         BlendCase{"OverrideBlendsOverWhatIsBelow", 1.0f, 1.0f, 0.0f, 0.5f, 0.5f,
                                                   6.25f},
                                         BlendCase{"FullOverrideReplacesAll", 1.0f, 0.5f, 0.5f, 1.0f, 1.0f, 10.0f},
                                         BlendCase{"NothingWeighedStaysAtRest", 0.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(AnimationGraph, AMaskedLayerAnimatesOnlyTheJointsOfItsMask)
{
    Rig rig;
    auto graph = AnimationGraph::Create(rig.Engine, "Hero", GraphUpdateMode::Manual);
    auto output = graph.CreateOutput("Animation", &rig.Anim);
    auto layers = graph.CreateLayerMixer();
    auto base = std::make_shared<AnimationClip>("Base", 1.0f);
    base->SetCurve("Arm", TransformProperty::LocalPositionX, AnimationCurve::Constant(0, 1, 1.0f));
    base->SetCurve("Arm/Hand", TransformProperty::LocalPositionX, AnimationCurve::Constant(0, 1, 1.0f));
    auto wave = std::make_shared<AnimationClip>("Wave", 1.0f);
    wave->SetCurve("Arm", TransformProperty::LocalPositionX, AnimationCurve::Constant(0, 1, 5.0f));
    wave->SetCurve("Arm/Hand", TransformProperty::LocalPositionX, AnimationCurve::Constant(0, 1, 5.0f));
    layers.AddInput(graph.CreateClipNode(base), 1.0f);
    layers.AddInput(graph.CreateClipNode(wave), 1.0f);
    // The mask names the hand alone. At full weight the upper layer would put both joints at 5, so
    // the arm staying at 1 shows that listing a child does not bring in its parent.
    layers.SetLayerMask(1, AvatarMask{{"Arm/Hand"}});
    output.SetSource(layers);

    graph.Evaluate(0.1f);
    EXPECT_FLOAT_EQ(rig.ArmX(), 1.0f);
    EXPECT_FLOAT_EQ(rig.Hand.GetTransform().LocalPosition.x, 5.0f);
}

// Euler curves turn a joint from its rest angles: the angles a clip keys replace those of the rest, the others stay,
// and the rotation is exactly Quaternion::Euler of the result. Also after another joint is bound and on another
// animator with another rest.
TEST(AnimationGraph, EulerCurvesTurnAJointFromItsRestAnglesExactlyAsQuaternionEuler)
{
    struct TurnCase
    {
        Vector3 Rest;  // the arm's rotation when bound, as Euler angles
        float Time;    // of the clip, after one evaluation
        Vector3 Other; // the rest of the second model's arm
    };
    // The rests cover no turn, a turn about all three axes, a negative zero, and an x near 90
    // degrees. The times include the curve's first key at 0 and its last at 1.
    const TurnCase cases[] = {
        {{0.0f, 0.0f, 0.0f}, 0.25f, {10.0f, 0.0f, 0.0f}},
        {{20.0f, 45.0f, -35.0f}, 0.6f, {0.0f, 0.0f, 0.0f}},
        {{-0.0f, 170.0f, 0.0f}, 0.0f, {-60.0f, 5.0f, 300.0f}},
        {{89.0f, 0.0f, 12.5f}, 1.0f, {30.0f, 30.0f, 30.0f}},
    };
    for (const TurnCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "rest " << c.Rest.x << ", " << c.Rest.y << ", " << c.Rest.z << " at "
                                        << c.Time);
        Rig rig;
        GameObject& other = rig.Engine.CreateObject("Other");
        Animator& otherAnim = other.AddComponent<Animator>();
        GameObject& otherArm = rig.Engine.CreateObject("Arm");
        otherArm.GetTransform().SetParent(&other.GetTransform());
        // Set before anything binds the arms: a joint's rest is taken when it is bound and stays
        // so, and a rotation set later would not count as rest.
        rig.Arm.GetTransform().LocalRotation = Quaternion::Euler(c.Rest);
        otherArm.GetTransform().LocalRotation = Quaternion::Euler(c.Other);

        auto turn = std::make_shared<AnimationClip>("Turn", 2.0f);
        // The yaw grows by 90 degrees a second up to its last key at 1. The clip's length of 2
        // keeps the latest time here, 1.2, inside the clip.
        const AnimationCurve yaw = AnimationCurve::Linear(0, 0, 1, 90);
        turn->SetCurve("Arm", TransformProperty::LocalEulerY, yaw);
        auto graph = AnimationGraph::Create(rig.Engine, "Hero", GraphUpdateMode::Manual);
        auto output = graph.CreateOutput("Animation", &rig.Anim);
        output.SetSource(graph.CreateClipNode(turn));
        // The node's time grows in double steps and is sampled as a float.
        const auto expected = [&](const Quaternion& rest, double time)
        {
            // The angles are read back from the rest quaternion rather than taken from the case,
            // because a quaternion can give other angles than it was made from, such as -60 for
            // 300.
            Vector3 angles = rest.EulerAngles();
            // Only y is keyed, so x and z stay those of the rest. The curve itself is asked, which
            // also settles times past its last key.
            angles.y = yaw.Evaluate(static_cast<float>(time));
            return Quaternion::Euler(angles);
        };
        // A float widened to double, not the literal 0.1: it is the step that Evaluate(0.1f) adds
        // to the node's time, and the comparisons below are exact.
        const double step = 0.1f;

        graph.Evaluate(c.Time);
        const Quaternion armRest = Quaternion::Euler(c.Rest);
        EXPECT_EQ(rig.Arm.GetTransform().LocalRotation, expected(armRest, c.Time));
        // A joint bound later leaves the arm's rest as it was.
        BindStreamTransform(rig.Anim, rig.Hand.GetTransform());
        // The clip bound the arm and the call above the hand. The count has changed, so the next
        // evaluation has to bring its kept rest poses up to date.
        ASSERT_EQ(rig.Anim.StreamJoints().size(), 2u);
        graph.Evaluate(0.1f);
        EXPECT_EQ(rig.Arm.GetTransform().LocalRotation, expected(armRest, c.Time + step));
        // Another animator: its own arm's rest.
        output.SetTarget(&otherAnim);
        graph.Evaluate(0.1f);
        // The node's time runs on across the change of target. The steps are added one after the
        // other, as the node adds them, so that the doubles agree.
        EXPECT_EQ(otherArm.GetTransform().LocalRotation, expected(Quaternion::Euler(c.Other), c.Time + step + step));
        // The first model keeps the pose of the evaluation before: the output no longer writes to
        // it.
        EXPECT_EQ(rig.Arm.GetTransform().LocalRotation, expected(armRest, c.Time + step));
    }
}

// The bits of a pose's values: equal numbers of another sign of zero count as different.
std::vector<std::uint32_t> PoseBits(const Rig& rig)
{
    // Ten values for the arm, ten for the hand and seven of root motion, 27 in all, in a fixed
    // order so that two rigs compare entry by entry.
    std::vector<std::uint32_t> bits;
    const auto add = [&](float value)
    {
        bits.push_back(std::bit_cast<std::uint32_t>(value));
    };
    for (const GameObject* joint : {&rig.Arm, &rig.Hand})
    {
        const Transform& t = joint->GetTransform();
        for (const float value :
             {t.LocalPosition.x, t.LocalPosition.y, t.LocalPosition.z, t.LocalRotation.x, t.LocalRotation.y,
              t.LocalRotation.z, t.LocalRotation.w, t.LocalScale.x, t.LocalScale.y, t.LocalScale.z})
            add(value);
    }
    // The root motion is blended by the same mixers as the joints, so a difference there has to
    // fail the comparison too.
    const Vector3 delta = rig.Anim.DeltaPosition();
    const Quaternion turn = rig.Anim.DeltaRotation();
    for (const float value : {delta.x, delta.y, delta.z, turn.x, turn.y, turn.z, turn.w})
        add(value);
    return bits;
}

// A mixer whose inputs are all clips samples them all before its sums; the same clips reached one by one (the first
// through a mixer of its own, which passes its lone input through) must give the same bits.
TEST(AnimationGraph, AMixerOfClipsGivesTheBitsOfItsInputsMadeOneByOne)
{
    // One set of port weights, in the order of the clips A, B and C, with the rest position the
    // hand has when the graphs bind it.
    struct MixCase
    {
        const char* Name;
        float Weights[3];
        Vector3 HandRest; // the hand's position when bound
    };
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // The weights sum to 0.9, 1.5, 1.0 and 0.75, so there are cases where the rest rotation fills
    // what is missing and cases where nothing is left for it.
    const MixCase cases[] = {
        {"weights under 1", {0.5f, 0.3f, 0.1f}, {}},
        {"weights over 1 and below 0", {1.2f, -0.4f, 0.7f}, {}},
        {"a silent input", {0.0f, 0.6f, 0.4f}, {}},
        {"even", {0.25f, 0.25f, 0.25f}, {}},
        // Every value of the hand's position and scale is summed, as the general blend sums them.
        {"a rest that is not finite", {0.5f, 0.3f, 0.1f}, {kInfinity, 0.0f, -0.0f}},
    };
    // Both graphs use the same clip objects. The time belongs to the clip nodes, so sharing them
    // does not tie the graphs together.
    const auto clips = []
    {
        std::vector<std::shared_ptr<AnimationClip>> made;
        auto a = std::make_shared<AnimationClip>("A", 1.0f);
        a->WrapMode = ClipWrapMode::Loop;
        a->SetCurve("Arm", TransformProperty::LocalPositionX, AnimationCurve::Linear(0, -1, 1, 3));
        // A turns the arm about y only, while C below turns it about x and z: each input starts
        // from the rest and replaces other angles of it.
        a->SetCurve("Arm", TransformProperty::LocalEulerY, AnimationCurve::EaseInOut(0, -30, 1, 80));
        a->SetCurve("Arm/Hand", TransformProperty::LocalScaleZ, AnimationCurve::Linear(0, 1, 1, 2));
        // No joint below the hero has this name, so the curve has nothing to bind to and must not
        // disturb the curves around it.
        a->SetCurve("Nowhere", TransformProperty::LocalPositionY, AnimationCurve::Linear(0, 0, 1, 1));
        // The lengths 1, 0.7 and 1.3 differ, so the three clips reach their ends in different
        // evaluations.
        auto b = std::make_shared<AnimationClip>("B", 0.7f);
        b->SetCurve("Arm/Hand", TransformProperty::LocalEulerX, AnimationCurve::Linear(0, 10, 0.7f, -50));
        b->SetCurve("Arm/Hand", TransformProperty::LocalEulerZ, AnimationCurve::Linear(0, 0, 0.7f, 200));
        b->SetCurve("Arm", TransformProperty::LocalPositionY, AnimationCurve::EaseInOut(0, 0, 0.7f, -2));
        // B and C carry root motion and A has none, so the mixer has to blend moving inputs with
        // one that stands still.
        b->SetRootMotion({0.5f, 0.0f, 1.5f}, 40.0f);
        auto c = std::make_shared<AnimationClip>("C", 1.3f);
        c->WrapMode = ClipWrapMode::Loop;
        c->SetCurve("Arm", TransformProperty::LocalEulerX, AnimationCurve::Linear(0, 0, 1.3f, 90));
        c->SetCurve("Arm", TransformProperty::LocalEulerZ, AnimationCurve::Linear(0, -10, 1.3f, 10));
        c->SetRootMotion({0.0f, 0.0f, -1.0f}, -15.0f);
        made = {a, b, c};
        return made;
    }();
    for (const MixCase& mix : cases)
    {
        SCOPED_TRACE(mix.Name);
        Rig together;
        Rig apart;
        for (Rig* rig : {&together, &apart})
        {
            // The negative zeros here and in the hand's scale test the sign of zero: adding a
            // positive zero to one gives a positive zero, which PoseBits tells apart.
            rig->Arm.GetTransform().LocalPosition = {0.25f, -0.0f, 1.0f};
            rig->Arm.GetTransform().LocalRotation = Quaternion::Euler({15.0f, -40.0f, 5.0f});
            rig->Hand.GetTransform().LocalRotation = Quaternion::Euler({0.0f, 0.0f, 0.0f});
            rig->Hand.GetTransform().LocalScale = {0.5f, 1.0f, -0.0f};
            rig->Hand.GetTransform().LocalPosition = mix.HandRest;
        }
        auto graphTogether = AnimationGraph::Create(together.Engine, "Together", GraphUpdateMode::Manual);
        auto mixer = graphTogether.CreateMixer();
        for (std::size_t i = 0; i < clips.size(); ++i)
            ASSERT_GE(mixer.AddInput(graphTogether.CreateClipNode(clips[i]), mix.Weights[i]), 0);
        graphTogether.CreateOutput("Animation", &together.Anim).SetSource(mixer);

        auto graphApart = AnimationGraph::Create(apart.Engine, "Apart", GraphUpdateMode::Manual);
        // The first clip sits in a mixer of its own, so the outer mixer has an input that is not a
        // clip and cannot treat its inputs as clips alone. The inner weight of 1 leaves the clip's
        // values as they are, and the outer weight is the one used in the other graph.
        auto outer = graphApart.CreateMixer();
        auto lone = graphApart.CreateMixer();
        ASSERT_GE(lone.AddInput(graphApart.CreateClipNode(clips[0]), 1.0f), 0);
        ASSERT_GE(outer.AddInput(lone, mix.Weights[0]), 0);
        for (std::size_t i = 1; i < clips.size(); ++i)
            ASSERT_GE(outer.AddInput(graphApart.CreateClipNode(clips[i]), mix.Weights[i]), 0);
        graphApart.CreateOutput("Animation", &apart.Anim).SetSource(outer);

        // The first step of 0 poses the clips at their start. The times then run 0.1, 0.47, 0.97,
        // 1.97 and 2.02, past the ends of all three clips, while the poses kept by the mixer are
        // used again.
        for (const float step : {0.0f, 0.1f, 0.37f, 0.5f, 1.0f, 0.05f})
        {
            graphTogether.Evaluate(step);
            graphApart.Evaluate(step);
            // An assertion, not an expectation: once the poses part, the later steps would only
            // repeat the failure.
            ASSERT_EQ(PoseBits(together), PoseBits(apart)) << "after a step of " << step;
        }
        // The sampled pose moved away from the rest.
        EXPECT_NE(together.Arm.GetTransform().LocalRotation, Quaternion::Euler({15.0f, -40.0f, 5.0f}));
    }
}

// Two layers, each a mixer of clips, against the same clips sampled on their own (AnimationClip::SampleAnimation
// on a model at rest) and blended by the weights: a mixer adds each input's change from the rest by its weight and
// sums the rotations on the rest's side of the sphere, what the weights leave short of 1 staying at rest; a layer
// blends over the layers below by its weight. The same poses within rounding, from rests that are turned or not.
TEST(AnimationGraph, LayersOfMixedClipsPoseAsTheirClipsSampledAloneAndBlendedByTheirWeights)
{
    // Two mixers of three clips each, one per layer. The expected pose is worked out below from
    // these numbers, without the graph's mixers.
    struct LayerCase
    {
        const char* Name;
        Vector3 ArmRest;   // Euler angles
        Vector3 HandRest;  // Euler angles
        float Weights[6];  // the clips of the base layer's mixer, then those of the upper layer's
        float UpperWeight; // the upper layer's weight (the base layer's is 1)
    };
    // The base mixer's weights sum to about 1, 0.6, 1.9 and 1.0, and the upper one's to about 1,
    // 0.9, 1.4 and 0. The last has inputs of 0.5 and -0.5 that cancel out.
    const LayerCase cases[] = {
        {"even, at a rest of zero", {}, {}, {1.0f / 3, 1.0f / 3, 1.0f / 3, 1.0f / 3, 1.0f / 3, 1.0f / 3}, 0.5f},
        {"turned rests, uneven weights",
         {20.0f, 45.0f, -35.0f},
         {-60.0f, 5.0f, 300.0f},
         {0.5f, 0.3f, -0.2f, 0.6f, 0.1f, 0.2f},
         0.75f},
        {"weights over 1", {0.0f, 170.0f, 0.0f}, {10.0f, 0.0f, 0.0f}, {1.2f, 0.4f, 0.3f, 0.9f, 0.5f, 0.0f}, 1.0f},
        {"silent inputs and weights summing to 0",
         {89.0f, 0.0f, 12.5f},
         {},
         {0.0f, 0.6f, 0.4f, 0.5f, -0.5f, 0.0f},
         0.3f},
    };
    const auto clips = []
    {
        std::vector<std::shared_ptr<AnimationClip>> made;
        for (int i = 0; i < 6; ++i)
        {
            // Lengths run from 0.8 to 1.55 in steps of 0.15, so the clips wrap or end at different
            // moments.
            auto clip =
                std::make_shared<AnimationClip>("Clip" + std::to_string(i), 0.8f + 0.15f * static_cast<float>(i));
            // Clips 0, 2 and 4 loop and 1, 3 and 5 play once, so each mixer holds both kinds.
            clip->WrapMode = i % 2 == 0 ? ClipWrapMode::Loop : ClipWrapMode::Once;
            // Grows from 1 to 6, so no two clips move the arm alike: clip 0 turns it from -10 to
            // 25 degrees, clip 5 from -60 to 150.
            const auto f = static_cast<float>(i + 1);
            clip->SetCurve("Arm", TransformProperty::LocalPositionY, AnimationCurve::Linear(0, 0, 1, 0.1f * f));
            clip->SetCurve("Arm", TransformProperty::LocalEulerY, AnimationCurve::Linear(0, -10.0f * f, 1, 25.0f * f));
            // Of the three clips in each mixer, one keys the hand's rotation, one its scale and
            // one its position. For each of those values the other two inputs must therefore count
            // as being at rest.
            if (i % 3 == 0)
                clip->SetCurve("Arm/Hand", TransformProperty::LocalEulerX,
                               AnimationCurve({{0, 0, 0, 0}, {0.3f, 40.0f * f, 10, 10}, {0.9f, -20, 0, 0}}));
            if (i % 3 == 1)
                clip->SetCurve("Arm/Hand", TransformProperty::LocalScaleZ, AnimationCurve::EaseInOut(0, 1, 1, 1.5f));
            if (i % 3 == 2)
                clip->SetCurve("Arm/Hand", TransformProperty::LocalPositionX, AnimationCurve::Linear(0, -1, 1, f));
            made.push_back(clip);
        }
        return made;
    }();
    // Blends two rotations value by value and normalizes the result. At the ends it returns its
    // argument untouched, so a full layer weight gives the upper rotation exactly.
    const auto nlerp = [](const Quaternion& a, const Quaternion& b, float t)
    {
        if (t <= 0.0f)
            return a;
        if (t >= 1.0f)
            return b;
        // Without the flip, two quaternions of opposite sign, which are the same rotation, would
        // cancel halfway to a sum of zero that has no direction to normalize.
        const float sign = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w < 0.0f ? -1.0f : 1.0f;
        return Quaternion(a.x * (1 - t) + b.x * t * sign, a.y * (1 - t) + b.y * t * sign,
                          a.z * (1 - t) + b.z * t * sign, a.w * (1 - t) + b.w * t * sign)
            .Normalized();
    };
    for (const LayerCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        Rig rig;
        Rig sampler; // a model of its own, put at rest and posed by one clip at a time
        // Both models get the same rest, as the sampled clips are measured against the rest of the
        // model the graph poses.
        for (Rig* model : {&rig, &sampler})
        {
            model->Arm.GetTransform().LocalRotation = Quaternion::Euler(c.ArmRest);
            model->Hand.GetTransform().LocalRotation = Quaternion::Euler(c.HandRest);
            model->Hand.GetTransform().LocalPosition = {0.5f, 0.0f, 0.0f};
        }
        // Copied before the first evaluation, which overwrites the transforms; after it the rest
        // could not be read back from them.
        const JointPose rest[2] = {{rig.Arm.GetTransform().LocalPosition, rig.Arm.GetTransform().LocalRotation,
                                    rig.Arm.GetTransform().LocalScale},
                                   {rig.Hand.GetTransform().LocalPosition, rig.Hand.GetTransform().LocalRotation,
                                    rig.Hand.GetTransform().LocalScale}};
        auto graph = AnimationGraph::Create(rig.Engine, "Hero", GraphUpdateMode::Manual);
        auto layers = graph.CreateLayerMixer();
        // Kept in the clips' order, layer * 3 + i, so that the expectation can ask each node for
        // its time.
        std::vector<AnimationNode> nodes;
        for (int layer = 0; layer < 2; ++layer)
        {
            auto mixer = graph.CreateMixer();
            for (int i = 0; i < 3; ++i)
            {
                nodes.push_back(graph.CreateClipNode(clips[static_cast<std::size_t>(layer * 3 + i)]));
                ASSERT_GE(mixer.AddInput(nodes.back(), c.Weights[layer * 3 + i]), 0);
            }
            // The base layer has weight 1 and so replaces the rest; the upper layer blends over
            // it.
            ASSERT_GE(layers.AddInput(mixer, layer == 0 ? 1.0f : c.UpperWeight), 0);
        }
        graph.CreateOutput("Animation", &rig.Anim).SetSource(layers);

        for (const float step : {0.0f, 0.1f, 0.37f, 0.5f, 1.0f, 0.05f, 0.4f})
        {
            graph.Evaluate(step);
            // What each mixer makes, then the layers over the rest.
            JointPose layered[2] = {rest[0], rest[1]};
            for (int layer = 0; layer < 2; ++layer)
            {
                // Starts at the rest because each input adds only its offset from it: with no
                // weight at all this is already the answer.
                JointPose mixed[2] = {rest[0], rest[1]};
                float sums[2][4] = {};
                float weight = 0.0f;
                for (int i = 0; i < 3; ++i)
                {
                    const float w = c.Weights[layer * 3 + i];
                    // A silent input adds nothing to any sum, so the sampler need not be posed for
                    // it.
                    if (w == 0.0f)
                        continue;
                    // The sampler still holds the pose of the clip before. Without the reset, a
                    // value this clip does not key would carry over from that one instead of being
                    // at rest.
                    for (int j = 0; j < 2; ++j)
                    {
                        GameObject& joint = j == 0 ? sampler.Arm : sampler.Hand;
                        joint.GetTransform().LocalPosition = rest[j].LocalPosition;
                        joint.GetTransform().LocalRotation = rest[j].LocalRotation;
                        joint.GetTransform().LocalScale = rest[j].LocalScale;
                    }
                    // A clip played once holds its ends at its length.
                    const AnimationClip& clip = *clips[static_cast<std::size_t>(layer * 3 + i)];
                    // Taken from the node rather than added up here, so both sides sample the clip
                    // at the time the graph reached.
                    const double time = nodes[static_cast<std::size_t>(layer * 3 + i)].GetTime();
                    // Clip 1 is 0.95 long and plays once: at a node time of 0.97 it is sampled at
                    // 0.95. A looping clip gets its time unwrapped and wraps it itself.
                    clip.SampleAnimation(
                        sampler.Hero,
                        static_cast<float>(clip.IsLooping() ? time : std::min<double>(time, clip.Length())));
                    for (int j = 0; j < 2; ++j)
                    {
                        const Transform& sampled = (j == 0 ? sampler.Arm : sampler.Hand).GetTransform();
                        // For a rest of 0.5, a sampled 1.5 and a weight of 0.3, this adds (1.5 -
                        // 0.5) x 0.3 = 0.3 to the 0.5 that is already there.
                        mixed[j].LocalPosition += (sampled.LocalPosition - rest[j].LocalPosition) * w;
                        mixed[j].LocalScale += (sampled.LocalScale - rest[j].LocalScale) * w;
                        const Quaternion& q = sampled.LocalRotation;
                        const Quaternion& r = rest[j].LocalRotation;
                        // The side is chosen against the rest, not against the sum so far, so the
                        // order of the inputs does not decide it.
                        const float sign = q.x * r.x + q.y * r.y + q.z * r.z + q.w * r.w < 0.0f ? -w : w;
                        for (int k = 0; k < 4; ++k)
                            sums[j][k] += (k == 0 ? q.x : k == 1 ? q.y : k == 2 ? q.z : q.w) * sign;
                    }
                    // One sum serves both joints, since neither mixer has a mask: each input
                    // weighs the same on the arm and the hand.
                    weight += w;
                }
                for (int j = 0; j < 2; ++j)
                {
                    const Quaternion& r = rest[j].LocalRotation;
                    // Weights summing to 0.6 leave 0.4 of the rest rotation. A sum of 1.9 leaves
                    // none, not -0.9.
                    const float left = std::max(0.0f, 1.0f - weight);
                    // With weights that cancel out to 0 the rotation stays at rest, though the
                    // positions and scales above have still moved by their weighted offsets.
                    if (weight != 0.0f)
                        mixed[j].LocalRotation = Quaternion(sums[j][0] + r.x * left, sums[j][1] + r.y * left,
                                                            sums[j][2] + r.z * left, sums[j][3] + r.w * left)
                                                     .Normalized();
                    const float over = layer == 0 ? 1.0f : c.UpperWeight;
                    // A plain blend between what lies below and this layer's mix. For the base
                    // layer the first term is 0, so the rest reaches the result only through the
                    // mix.
                    layered[j].LocalPosition = layered[j].LocalPosition * (1 - over) + mixed[j].LocalPosition * over;
                    layered[j].LocalScale = layered[j].LocalScale * (1 - over) + mixed[j].LocalScale * over;
                    layered[j].LocalRotation = nlerp(layered[j].LocalRotation, mixed[j].LocalRotation, over);
                }
            }
            for (int j = 0; j < 2; ++j)
            {
                SCOPED_TRACE(testing::Message() << (j == 0 ? "arm" : "hand") << " after a step of " << step);
                const Transform& posed = (j == 0 ? rig.Arm : rig.Hand).GetTransform();
                const JointPose& expected = layered[j];
                // Compared within a tolerance: this arithmetic takes its steps in another order
                // than the graph, so the last bits may differ.
                EXPECT_NEAR(posed.LocalPosition.x, expected.LocalPosition.x, 1e-4f);
                EXPECT_NEAR(posed.LocalPosition.y, expected.LocalPosition.y, 1e-4f);
                EXPECT_NEAR(posed.LocalPosition.z, expected.LocalPosition.z, 1e-4f);
                EXPECT_NEAR(posed.LocalScale.x, expected.LocalScale.x, 1e-4f);
                EXPECT_NEAR(posed.LocalScale.y, expected.LocalScale.y, 1e-4f);
                EXPECT_NEAR(posed.LocalScale.z, expected.LocalScale.z, 1e-4f);
                const Quaternion& q = posed.LocalRotation;
                const Quaternion& e = expected.LocalRotation;
                // The absolute dot product of two unit quaternions is 1 when they are the same
                // rotation, whichever sign each of them has.
                EXPECT_NEAR(std::fabs(q.x * e.x + q.y * e.y + q.z * e.z + q.w * e.w), 1.0f, 1e-5f)
                    << q.x << " " << q.y << " " << q.z << " " << q.w;
            }
        }
        // The clips turned the arm away from its rest.
        EXPECT_GT(std::fabs(rig.Arm.GetTransform().LocalRotation.y - rest[0].LocalRotation.y), 1e-3f);
    }
}

// A mixer keeps what it sampled for each port between evaluations: after its output turns to another model (another
// rest), a port takes another clip or a clip is bound to a joint bound since, it poses as a graph made afresh.
TEST(AnimationGraph, AMixerOfClipsPosesAsAFreshGraphAfterANewTargetANewClipOnAPortOrANewJoint)
{
    // Each clip keys one property that the other two leave alone, so a value left behind by an
    // earlier clip or rest would show in the bits. All of them turn the arm, starting from 10
    // degrees.
    const auto clip = [](const char* name, TransformProperty property, float to)
    {
        auto made = std::make_shared<AnimationClip>(name, 1.0f);
        made->WrapMode = ClipWrapMode::Loop;
        made->SetCurve("Arm", property, AnimationCurve::Linear(0, 0, 1, to));
        made->SetCurve("Arm", TransformProperty::LocalEulerY, AnimationCurve::Linear(0, 10, 1, to));
        return made;
    };
    const std::vector<std::shared_ptr<AnimationClip>> clips{clip("A", TransformProperty::LocalPositionX, 2.0f),
                                                            clip("B", TransformProperty::LocalScaleY, 3.0f),
                                                            clip("C", TransformProperty::LocalPositionZ, -1.0f)};
    // Rigs whose arms rest apart, a graph that keeps evaluating and one made for each check.
    Rig first;
    Rig second;
    Rig fresh;
    first.Arm.GetTransform().LocalPosition = {1.0f, 2.0f, 3.0f};
    second.Arm.GetTransform().LocalPosition = {-4.0f, 0.5f, 0.0f};
    second.Arm.GetTransform().LocalRotation = Quaternion::Euler({30.0f, 0.0f, 10.0f});
    // The fresh rig gets the second rig's rest, not the first's: each comparison below is made
    // after the output has moved to the second.
    fresh.Arm.GetTransform().LocalPosition = second.Arm.GetTransform().LocalPosition;
    fresh.Arm.GetTransform().LocalRotation = second.Arm.GetTransform().LocalRotation;
    auto graph = AnimationGraph::Create(first.Engine, "Kept", GraphUpdateMode::Manual);
    auto mixer = graph.CreateMixer();
    ASSERT_GE(mixer.AddInput(graph.CreateClipNode(clips[0]), 0.6f), 0);
    ASSERT_GE(mixer.AddInput(graph.CreateClipNode(clips[1]), 0.3f), 0);
    auto output = graph.CreateOutput("Animation", &first.Anim);
    output.SetSource(mixer);
    // Three evaluations fill the mixer's kept poses with the first rig's rest before the target
    // changes.
    for (int i = 0; i < 3; ++i)
        graph.Evaluate(0.1f);
    // Evaluates a graph made afresh on the fresh rig, the given clips at those weights and times, and compares.
    const auto expectFresh = [&](const Rig& posed, const std::vector<std::size_t>& which, double time)
    {
        // A new graph has no kept poses, so what it gives depends on its clips, times and rests
        // alone. The fresh rig serves several checks: its arm keeps the rest it had when first
        // bound, even though earlier checks have posed it.
        auto made = AnimationGraph::Create(fresh.Engine, "Fresh", GraphUpdateMode::Manual);
        auto again = made.CreateMixer();
        const float weights[] = {0.6f, 0.3f};
        for (std::size_t i = 0; i < which.size(); ++i)
        {
            auto node = made.CreateClipNode(clips[which[i]]);
            // The kept graph adds up float steps and this time is a double, but both round to the
            // same float when the curves are sampled: four steps of 0.1f make exactly 0.4f.
            node.SetTime(time);
            ASSERT_GE(again.AddInput(node, weights[i]), 0);
        }
        made.CreateOutput("Animation", &fresh.Anim).SetSource(again);
        // A step of 0 poses the clips at the times just set, without moving them on.
        made.Evaluate(0.0f);
        EXPECT_EQ(PoseBits(posed), PoseBits(fresh));
        made.Destroy();
    };

    // Another target: the second rig's rest.
    output.SetTarget(&second.Anim);
    graph.Evaluate(0.1f);
    expectFresh(second, {0, 1}, 0.4);
    // Another clip on the second port.
    mixer.DisconnectInput(1);
    auto third = graph.CreateClipNode(clips[2]);
    // Starts the new clip level with the other one, so after the next step both stand at 0.5 and
    // one time describes the whole fresh graph.
    third.SetTime(0.4);
    ASSERT_TRUE(mixer.ConnectInput(1, third, 0.3f));
    graph.Evaluate(0.1f);
    expectFresh(second, {0, 2}, 0.5);
    // A joint bound since: the clips are bound again, over one more joint.
    BindStreamTransform(second.Anim, second.Hand.GetTransform());
    // Bound on both animators, so that the two graphs pose the same joints.
    BindStreamTransform(fresh.Anim, fresh.Hand.GetTransform());
    graph.Evaluate(0.1f);
    expectFresh(second, {0, 2}, 0.6);
}

// An angle that is not a number (a key that holds none) turns no value of the joint's rotation into a number.
TEST(AnimationGraph, AnAngleThatIsNotANumberLeavesNoValueOfTheRotationANumber)
{
    Rig rig;
    auto clip = std::make_shared<AnimationClip>("Broken", 1.0f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Both keys hold it, so any time between them is sampled as not a number, whatever the
    // interpolation does.
    clip->SetCurve("Arm", TransformProperty::LocalEulerY, AnimationCurve({{0, nan, 0, 0}, {1, nan, 0, 0}}));
    auto graph = AnimationGraph::Create(rig.Engine, "Hero", GraphUpdateMode::Manual);
    graph.CreateOutput("Animation", &rig.Anim).SetSource(graph.CreateClipNode(clip));
    graph.Evaluate(0.5f);
    const Quaternion& turned = rig.Arm.GetTransform().LocalRotation;
    // Each value of the quaternion is a sum of products with a sine or cosine of every half-angle,
    // so one broken angle reaches all four, even where it is multiplied by 0.
    EXPECT_TRUE(std::isnan(turned.x) && std::isnan(turned.y) && std::isnan(turned.z) && std::isnan(turned.w))
        << turned.x << " " << turned.y << " " << turned.z << " " << turned.w;
}

// One clip node under a mixer, with a recorder for its events on the hero.
struct EventStage : Rig
{
    // Initialized in this order: the graph needs the runtime of the base class, and the mixer
    // needs the graph.
    AnimationGraph Graph = AnimationGraph::Create(Engine, "Hero", GraphUpdateMode::Manual);
    EventRecorder& Recorder = Hero.AddComponent<EventRecorder>();
    AnimationNode Mixer = Graph.CreateMixer();
    AnimationNode Clip;
    double Now = 0;
    explicit EventStage(const std::shared_ptr<AnimationClip>& clip, float weight = 1.0f)
    {
        Graph.CreateOutput("Animation", &Anim).SetSource(Mixer);
        Clip = Graph.CreateClipNode(clip);
        Mixer.AddInput(Clip, weight);
        // Points into the stage itself, so a stage must stay where it was made.
        Recorder.Time = &Now;
    }
    void Run(float step, int count)
    {
        for (int i = 0; i < count; ++i)
        {
            // Events are delivered inside Evaluate, before Now is brought up to date, so a stamp
            // shows the clip's time before the step that crossed the moment.
            Graph.Evaluate(step);
            Now = Clip.GetTime();
        }
    }
};

std::shared_ptr<AnimationClip> ClipWithEvents(ClipWrapMode wrap)
{
    // Events at both ends and in the middle: in a loop, the end of one pass and the start of the
    // next fall on the same time.
    auto clip = std::make_shared<AnimationClip>("Swing", 1.0f);
    clip->WrapMode = wrap;
    clip->AddEvent({"Start", 0.0f, {}, 0, 0, nullptr});
    clip->AddEvent({"Hit", 0.5f, {}, 0, 0, nullptr});
    clip->AddEvent({"End", 1.0f, {}, 0, 0, nullptr});
    return clip;
}

TEST(AnimationGraphEvents, AClipPlayedOnceNeverPostsItsFirstMomentAndPostsEachOtherOnce)
{
    EventStage stage(ClipWithEvents(ClipWrapMode::Once));
    // Playing forwards, a step posts the moments after its previous time up to and including its
    // current one. Start at 0 is not after 0, so it is left out; the step from 0.25 to 0.5 posts
    // Hit, and the one from 0.75 to 1.0 posts End. The last four steps run past the end and post
    // nothing more.
    stage.Run(0.25f, 8);
    // Posted after the evaluation whose step crossed them, at the clip's time of that evaluation.
    EXPECT_EQ(stage.Recorder.Heard, (std::vector<std::string>{"Hit@0.250000", "End@0.750000"}));
}

TEST(AnimationGraphEvents, ALoopPostsEachMomentOncePerPassAndALongStepPostsEveryPassInOrder)
{
    EventStage stage(ClipWithEvents(ClipWrapMode::Loop));
    stage.Run(0.5f, 4); // crosses 0.5, 1.0 (= the next pass's 0), 1.5 and 2.0
    EXPECT_EQ(stage.Recorder.Heard, (std::vector<std::string>{"Hit@0.000000", "End@0.500000", "Start@0.500000",
                                                              "Hit@1.000000", "End@1.500000", "Start@1.500000"}));
    // Cleared so that the next list holds the long step alone. The Start at 2.0 was posted by the
    // step that arrived there and must not come again.
    stage.Recorder.Heard.clear();
    stage.Run(1.75f, 1); // 2.0 to 3.75: pass 2's Hit and End, pass 3's Start and Hit
    EXPECT_EQ(stage.Recorder.Heard,
              (std::vector<std::string>{"Hit@2.000000", "End@2.000000", "Start@2.000000", "Hit@2.000000"}));
}

TEST(AnimationGraphEvents, AWeightlessClipOrSetTimePostsNothing)
{
    EventStage silent(ClipWithEvents(ClipWrapMode::Once), 0.0f);
    silent.Run(0.25f, 8);
    EXPECT_TRUE(silent.Recorder.Heard.empty());
    // The time runs on past the clip's length of 1, even for a clip that plays once: eight steps
    // of 0.25 give 2.0.
    EXPECT_DOUBLE_EQ(silent.Clip.GetTime(), 2.0); // a weightless clip still advances

    EventStage moved(ClipWithEvents(ClipWrapMode::Once));
    // Setting the time moves the previous time along with it, so the jump over Hit at 0.5 is not a
    // crossing.
    moved.Clip.SetTime(0.75);
    moved.Now = 0.75;
    EXPECT_DOUBLE_EQ(moved.Clip.GetPreviousTime(), 0.75);
    // From 0.75 to 1.25, which crosses End at 1.0 and nothing else.
    moved.Run(0.5f, 1);
    EXPECT_EQ(moved.Recorder.Heard, (std::vector<std::string>{"End@0.750000"}));
}

TEST(AnimationGraphEvents, PlayedBackwardsMomentsArePostedInTheOrderPlayed)
{
    EventStage once(ClipWithEvents(ClipWrapMode::Once));
    // Starting exactly on End does not post it: backwards, the time a step leaves is excluded and
    // the time it reaches is included, so Start at 0 is posted.
    once.Clip.SetTime(1.0);
    once.Now = 1.0;
    once.Clip.SetSpeed(-1.0);
    once.Run(0.25f, 4); // 1.0 down to 0: current <= T < previous
    EXPECT_EQ(once.Recorder.Heard, (std::vector<std::string>{"Hit@0.750000", "Start@0.250000"}));

    EventStage loop(ClipWithEvents(ClipWrapMode::Loop));
    loop.Clip.SetTime(1.75);
    loop.Now = 1.75;
    loop.Clip.SetSpeed(-1.0);
    // At time 1.0 pass 1 begins and pass 0 ends. Played backwards, Start therefore comes before
    // End, the reverse of the order forwards.
    loop.Run(1.0f, 1); // 1.75 down to 0.75: pass 1's Hit, its Start and pass 0's End
    EXPECT_EQ(loop.Recorder.Heard, (std::vector<std::string>{"Hit@1.750000", "Start@1.750000", "End@1.750000"}));
}

TEST(AnimationGraphEvents, ATimeFarFromZeroPostsABoundedNumberOfPasses)
{
    EventStage stage(ClipWithEvents(ClipWrapMode::Loop));
    stage.Clip.SetTime(1e17); // where one more pass does not change a double
    stage.Run(1000.0f, 1);
    // The step covers 1000 passes of three events each; the bound allows 65 passes, or 195 events.
    EXPECT_LE(stage.Recorder.Heard.size(), 65u * 3u);
    stage.Clip.SetSpeed(1e308);
    stage.Run(1000.0f, 1); // the time overflows: no moment is crossed
    // The list was not cleared, so the same bound covers both runs together.
    EXPECT_LE(stage.Recorder.Heard.size(), 65u * 3u);
}

TEST(AnimationGraphEvents, AReceiverMayDestroyTheGraphWhileEventsArePosted)
{
    EventStage stage(ClipWithEvents(ClipWrapMode::Once));
    // The events are delivered once the evaluation is over, so destroying the graph here is
    // accepted, while a job that tries it during the evaluation is refused.
    stage.Recorder.OnHeard = [&stage]
    {
        stage.Graph.Destroy();
    };
    stage.Run(1.0f, 1); // crosses Hit and End: both were found before the graph went
    EXPECT_EQ(stage.Recorder.Heard.size(), 2u);
    EXPECT_FALSE(stage.Graph.IsValid());
    EXPECT_FALSE(stage.Clip.IsValid());
    // Evaluating a destroyed graph and asking a dead node for its time must do no harm, and no
    // further event may arrive.
    stage.Run(1.0f, 1);
    EXPECT_EQ(stage.Recorder.Heard.size(), 2u);
}

TEST(AnimationGraph, GameTimeGraphsMoveInTheAnimationStepAfterTheAnimatorsAndManualOnesOnlyWhenEvaluated)
{
    Rig rig;
    // A length of 10 keeps every time in this test well inside the clip.
    auto walk = Holding("Walk", "Arm", 1.0f, 10.0f);
    auto game = AnimationGraph::Create(rig.Engine, "Game");
    auto manual = AnimationGraph::Create(rig.Engine, "Manual", GraphUpdateMode::Manual);
    auto stopped = AnimationGraph::Create(rig.Engine, "Stopped");
    std::vector<AnimationNode> clips;
    for (AnimationGraph* graph : {&game, &manual, &stopped})
    {
        clips.push_back(graph->CreateClipNode(walk));
        // An output with no target has nothing to pose but still makes its clips advance, which is
        // what this test measures.
        graph->CreateOutput("Animation", nullptr).SetSource(clips.back());
        graph->Play();
    }
    // Played and then stopped, so the graph is left out of the step for not playing, while the
    // manual one is left out for its mode alone.
    stopped.Stop();
    EXPECT_EQ(game.UpdateMode(), GraphUpdateMode::GameTime);

    // The animators' steps run before the graphs even when added after them: they see last frame's time.
    std::vector<double> seenBefore;
    AnimationDriver driver;
    driver.AttachTo(rig.Engine);
    rig.Engine.Extension<AnimationSteps>().Add(AnimationSteps::Group::Animators, "probe",
                                               [&] { seenBefore.push_back(clips[0].GetTime()); });

    rig.Tick(0.0);
    // Measured from here, so that whatever the first tick does to the time drops out of the
    // comparison.
    const double start = clips[0].GetTime();
    rig.Tick(0.1);
    rig.Tick(0.1);
    ASSERT_TRUE(rig.Engine.SetTimeScale(0.5f));
    rig.Tick(0.1);
    // Two ticks of 0.1 at full speed and one at half give 0.1 + 0.1 + 0.05 = 0.25.
    EXPECT_NEAR(clips[0].GetTime() - start, 0.25, 1e-6);
    ASSERT_EQ(seenBefore.size(), 4u);
    // The probe's fourth reading is taken in the last tick before the graphs move, so it shows 0.2
    // and not yet 0.25.
    EXPECT_NEAR(seenBefore[3] - start, 0.2, 1e-6);
    // Both stay at 0 through four ticks: one graph is manual although it plays, the other is
    // stopped.
    EXPECT_DOUBLE_EQ(clips[1].GetTime(), 0.0);
    EXPECT_DOUBLE_EQ(clips[2].GetTime(), 0.0);

    manual.Evaluate(0.25f);
    stopped.Evaluate(0.25f); // a stopped graph still moves when evaluated
    EXPECT_DOUBLE_EQ(clips[1].GetTime(), 0.25);
    EXPECT_DOUBLE_EQ(clips[2].GetTime(), 0.25);

    // A graph nobody holds is gone from the step.
    EXPECT_EQ(rig.Engine.Extension<RuntimeAnimationGraphs>().Count(), 3);
    manual = AnimationGraph();
    // The node's handle is dropped along with the graph's, so that no handle in this test still
    // holds the graph. Count skips it at once, without waiting for another step.
    clips[1] = AnimationNode();
    EXPECT_EQ(rig.Engine.Extension<RuntimeAnimationGraphs>().Count(), 2);
}

TEST(AnimationGraph, AManualGraphEvaluatedByTheFrameTimesPosesAsTheGameTimeGraphDoes)
{
    auto reach = std::make_shared<AnimationClip>("Reach", 1.0f);
    reach->WrapMode = ClipWrapMode::Loop;
    // The arm eases along a curve rather than holding a value, so two graphs whose times differ
    // would pose it differently.
    reach->SetCurve("Arm", TransformProperty::LocalPositionX, AnimationCurve::EaseInOut(0, 0, 1, 3));
    reach->SetCurve("Arm/Hand", TransformProperty::LocalEulerZ, AnimationCurve::Linear(0, 0, 1, 90));
    reach->SetRootMotion({0.0f, 0.0f, 1.5f}, 30.0f);
    Rig game;
    Rig manual;
    std::vector<AnimationGraph> graphs;
    for (Rig* rig : {&game, &manual})
    {
        rig->Anim.ApplyRootMotion = true;
        graphs.push_back(AnimationGraph::Create(rig->Engine, "Hero",
                                                rig == &game ? GraphUpdateMode::GameTime : GraphUpdateMode::Manual));
        auto mixer = graphs.back().CreateMixer();
        mixer.AddInput(graphs.back().CreateClipNode(reach), 0.75f);
        graphs.back().CreateOutput("Animation", &rig->Anim).SetSource(mixer);
        graphs.back().Play();
    }
    game.Tick(0.0);
    // The times reached are 0.1, 0.35, 0.75, 0.8 and 1.4, so the last step wraps into the second
    // pass.
    for (const double step : {0.1, 0.25, 0.4, 0.05, 0.6})
    {
        game.Tick(step);
        // Passes on the very number the game-time graph was given, not the literal step, so the
        // results can be compared for equality without a tolerance.
        graphs[1].Evaluate(game.Engine.DeltaTime());
    }
    EXPECT_EQ(game.Arm.GetTransform().LocalPosition, manual.Arm.GetTransform().LocalPosition);
    EXPECT_EQ(game.Hand.GetTransform().LocalRotation, manual.Hand.GetTransform().LocalRotation);
    EXPECT_EQ(game.Hero.GetTransform().LocalPosition, manual.Hero.GetTransform().LocalPosition);
    // Guards against both graphs agreeing only because neither has moved.
    EXPECT_NE(manual.Arm.GetTransform().LocalPosition, Vector3::Zero());
}

TEST(AnimationGraph, BlendsRootMotionDeltasByWeightAndMovesTheObjectWhenAsked)
{
    Rig rig;
    auto walk = std::make_shared<AnimationClip>("Walk", 1.0f);
    walk->WrapMode = ClipWrapMode::Loop;
    walk->SetRootMotion({0.0f, 0.0f, 2.0f}, 0.0f);
    auto strafe = std::make_shared<AnimationClip>("Strafe", 1.0f);
    strafe->WrapMode = ClipWrapMode::Loop;
    strafe->SetRootMotion({4.0f, 0.0f, 0.0f}, 0.0f);
    auto graph = AnimationGraph::Create(rig.Engine, "Hero", GraphUpdateMode::Manual);
    auto mixer = graph.CreateMixer();
    mixer.AddInput(graph.CreateClipNode(walk), 0.25f);
    mixer.AddInput(graph.CreateClipNode(strafe), 0.75f);
    graph.CreateOutput("Animation", &rig.Anim).SetSource(mixer);

    graph.Evaluate(0.5f);
    // In half a second strafe moves 2 along x and walk 1 along z; weighted, 2 x 0.75 = 1.5 and 1 x
    // 0.25 = 0.25.
    EXPECT_NEAR(rig.Anim.DeltaPosition().x, 1.5f, 1e-5f);
    EXPECT_NEAR(rig.Anim.DeltaPosition().z, 0.25f, 1e-5f);
    EXPECT_EQ(rig.Hero.GetTransform().LocalPosition, Vector3::Zero()); // not applied

    rig.Anim.ApplyRootMotion = true;
    graph.Evaluate(0.5f); // into the next pass: the wrap does not jump back
    EXPECT_NEAR(rig.Anim.DeltaPosition().x, 1.5f, 1e-5f);
    // Only the second step was applied, hence 0.25 and not 0.5: the motion reported before
    // ApplyRootMotion was set is not made up for.
    EXPECT_NEAR(rig.Hero.GetTransform().LocalPosition.z, 0.25f, 1e-5f);
}

TEST(AnimationGraph, TheRootMotionCallbackTakesOverMovingTheObject)
{
    Rig rig;
    auto walk = std::make_shared<AnimationClip>("Walk", 1.0f);
    walk->SetRootMotion({0.0f, 0.0f, 2.0f}, 0.0f);
    auto graph = AnimationGraph::Create(rig.Engine, "Hero", GraphUpdateMode::Manual);
    graph.CreateOutput("Animation", &rig.Anim).SetSource(graph.CreateClipNode(walk));
    rig.Anim.ApplyRootMotion = true;
    Vector3 moved;
    int calls = 0;
    // The callback adds up the deltas instead of moving the hero, so a hero that moves anyway
    // would give the animator away.
    rig.Anim.OnAnimatorMove = [&]
    {
        ++calls;
        moved += rig.Anim.DeltaPosition();
    };
    graph.Evaluate(0.25f);
    graph.Evaluate(0.25f);
    EXPECT_EQ(calls, 2);
    // Two quarter-second steps at 2 a second, 0.5 each.
    EXPECT_NEAR(moved.z, 1.0f, 1e-5f);
    EXPECT_EQ(rig.Hero.GetTransform().LocalPosition, Vector3::Zero()) << "the callback moves, the animator does not";
    rig.Anim.OnAnimatorMove = nullptr;
    graph.Evaluate(0.25f);
    // Without the callback the animator moves the hero again, by the third step alone.
    EXPECT_NEAR(rig.Hero.GetTransform().LocalPosition.z, 0.5f, 1e-5f);
}

TEST(AnimationGraph, TurningRootMotionAppliedStepByStepEndsWhereTheClipSays)
{
    Rig rig;
    auto turn = std::make_shared<AnimationClip>("WalkTurn", 1.0f);
    turn->SetRootMotion({0.0f, 0.0f, 2.0f}, 90.0f);
    auto graph = AnimationGraph::Create(rig.Engine, "Hero", GraphUpdateMode::Manual);
    graph.CreateOutput("Animation", &rig.Anim).SetSource(graph.CreateClipNode(turn));
    rig.Anim.ApplyRootMotion = true;
    // Each step's motion is given in the hero's local space, which has turned 9 degrees further
    // each time. The ten pieces must still add up to the clip's straight 2 along z; leaving the
    // turn so far out of them would bend the path towards x.
    for (int i = 0; i < 10; ++i)
        graph.Evaluate(0.1f);
    const Transform& hero = rig.Hero.GetTransform();
    EXPECT_NEAR(hero.LocalPosition.x, 0.0f, 1e-4f);
    EXPECT_NEAR(hero.LocalPosition.z, 2.0f, 1e-4f);
    EXPECT_NEAR(hero.LocalRotation.EulerAngles().y, 90.0f, 1e-3f);
    EXPECT_NEAR(rig.Anim.DeltaRotation().EulerAngles().y, 9.0f, 1e-3f);
    graph.Evaluate(0.5f); // past the end: the clip holds, so nothing moves
    EXPECT_NEAR(rig.Anim.DeltaPosition().Magnitude(), 0.0f, 1e-6f);
}

TEST(AnimationGraph, ADestroyedNodeLeavesItsPortEmptyFreesItsInputsAndItsHandlesStayInvalid)
{
    Rig rig;
    auto graph = AnimationGraph::Create(rig.Engine, "Hero", GraphUpdateMode::Manual);
    auto output = graph.CreateOutput("Animation", &rig.Anim);
    auto layers = graph.CreateLayerMixer();
    auto mixer = graph.CreateMixer();
    auto idle = graph.CreateClipNode(Holding("Idle", "Arm", 3.0f));
    auto wave = graph.CreateClipNode(Holding("Wave", "Arm", 7.0f));
    ASSERT_EQ(mixer.AddInput(idle, 1.0f), 0);
    ASSERT_EQ(mixer.AddInput(wave, 0.5f), 1);
    layers.AddInput(mixer, 1.0f);
    output.SetSource(layers);
    // The layer mixer, the mixer and the two clips.
    EXPECT_EQ(graph.NodeCount(), 4);
    EXPECT_EQ(wave.GetOutput(), mixer);

    wave.Destroy();
    EXPECT_FALSE(wave.IsValid());
    // Destroying an input empties its port but does not close it up, so the ports after it keep
    // their numbers and the weight waits for the next node.
    EXPECT_EQ(mixer.InputCount(), 2);
    EXPECT_FALSE(mixer.GetInput(1).IsValid());
    EXPECT_FLOAT_EQ(mixer.GetInputWeight(1), 0.5f);
    EXPECT_EQ(graph.NodeCount(), 3);
    graph.Evaluate(0.1f);
    // The empty port's weight of 0.5 pulls nothing: idle alone gives 3 x 1.
    EXPECT_FLOAT_EQ(rig.ArmX(), 3.0f);

    // The slot is reused, the old handle stays dead.
    auto other = graph.CreateClipNode(Holding("Other", "Arm", 1.0f));
    EXPECT_FALSE(wave.IsValid());
    EXPECT_TRUE(mixer.ConnectInput(1, other, 0.25f));
    EXPECT_FALSE(mixer.ConnectInput(1, graph.CreateMixer(), 1.0f)); // taken

    layers.Destroy();
    // The output loses its source and the mixer is left without a consumer, which frees it to be
    // the output's source next.
    EXPECT_FALSE(output.Source().IsValid());
    EXPECT_FALSE(mixer.GetOutput().IsValid());
    output.SetSource(mixer);
    graph.Evaluate(0.1f);
    // Idle at weight 1 gives 3 and the new clip at 0.25 adds 0.25 x 1, so 3.25. The port uses the
    // weight it was connected with, not the 0.5 it had before.
    EXPECT_NEAR(rig.ArmX(), 3.0f + 0.25f * 1.0f, 1e-5f);

    graph.Destroy();
    EXPECT_FALSE(idle.IsValid());
    EXPECT_FALSE(output.IsValid());
    EXPECT_EQ(graph.NodeCount(), 0);
    // A handle that outlives its graph refuses with -1 like any other refused input.
    EXPECT_EQ(idle.AddInput({}, 1.0f), -1);
}

// Adds to the arm's x, or doubles it, and records the order it ran in.
class ArmJob final : public IAnimationJob
{
public:
    ArmJob(TransformStreamHandle arm, bool doubles, std::vector<std::string>& order)
        : m_arm(arm), m_doubles(doubles), m_order(order)
    {
    }
    void ProcessRootMotion(AnimationStream& stream) override { stream.DeltaPosition = stream.DeltaPosition * 2.0f; }
    void ProcessAnimation(AnimationStream& stream) override
    {
        // The whole vector is read and written back so that y and z keep what the nodes below
        // produced.
        Vector3 at = m_arm.GetLocalPosition(stream);
        at.x = m_doubles ? at.x * 2.0f : at.x + 1.0f;
        m_arm.SetLocalPosition(stream, at);
        m_order.push_back(m_doubles ? "double" : "add");
    }

private:
    TransformStreamHandle m_arm;
    bool m_doubles;
    // A reference, so the list must outlive the graph's nodes that hold the jobs.
    std::vector<std::string>& m_order;
};

TEST(AnimationGraph, JobsRunFromTheClipOutwardsOnTheStreamOfTheirInput)
{
    Rig rig;
    auto clip = Holding("Reach", "Arm", 3.0f);
    clip->SetRootMotion({1.0f, 0.0f, 0.0f}, 0.0f);
    auto graph = AnimationGraph::Create(rig.Engine, "Hero", GraphUpdateMode::Manual);
    auto output = graph.CreateOutput("Animation", &rig.Anim);
    // Bound before the jobs are made, since they take the handle and look nothing up while the
    // graph evaluates.
    const TransformStreamHandle arm = BindStreamTransform(rig.Anim, rig.Arm.GetTransform());
    EXPECT_EQ(arm.Index, BindStreamTransform(rig.Anim, rig.Arm.GetTransform()).Index);
    std::vector<std::string> order;
    auto add = graph.CreateScriptNode(std::make_shared<ArmJob>(arm, false, order));
    auto twice = graph.CreateScriptNode(std::make_shared<ArmJob>(arm, true, order));
    add.AddInput(graph.CreateClipNode(clip), 1.0f);
    twice.AddInput(add, 1.0f);
    // From the output inwards the chain is twice, add, clip, and the values flow the other way.
    // Adding before doubling gives 8; the other order would give 3 x 2 + 1 = 7.
    output.SetSource(twice);
    EXPECT_NE(twice.Job(), nullptr);

    graph.Evaluate(0.5f);
    EXPECT_EQ(order, (std::vector<std::string>{"add", "double"}));
    EXPECT_FLOAT_EQ(rig.ArmX(), 8.0f);                 // (3 + 1) x 2
    EXPECT_FLOAT_EQ(rig.Anim.DeltaPosition().x, 2.0f); // 0.5 x 2 x 2
    EXPECT_FALSE(BindStreamTransform(rig.Anim, rig.Engine.CreateObject("Loose").GetTransform()).IsValid({}));
}

TEST(AnimationGraph, RefusesLoopsForeignNodesNonFiniteNumbersAndChangesWhileEvaluating)
{
    // Made before the graphs, so that it hears every refusal counted at the end.
    LogLines log;
    Rig rig;
    auto graph = AnimationGraph::Create(rig.Engine, "Hero", GraphUpdateMode::Manual);
    auto other = AnimationGraph::Create(rig.Engine, "Other", GraphUpdateMode::Manual);
    auto outer = graph.CreateMixer();
    auto inner = graph.CreateMixer();
    auto clip = graph.CreateClipNode(Holding("Idle", "Arm", 1.0f));
    ASSERT_EQ(outer.AddInput(inner, 1.0f), 0);
    // Outer already takes inner, so outer as an input of inner would have the evaluation go round
    // without end.
    EXPECT_EQ(inner.AddInput(outer, 1.0f), -1);                // a loop
    EXPECT_EQ(inner.AddInput(inner, 1.0f), -1);                // itself (it feeds outer already)
    EXPECT_EQ(clip.AddInput({}, 1.0f), -1);                    // clips take no inputs
    EXPECT_EQ(inner.AddInput(other.CreateMixer(), 1.0f), -1);  // another graph's node
    EXPECT_EQ(graph.CreateClipNode(nullptr).IsValid(), false); // no clip
    EXPECT_EQ(outer.AddInput(inner, 1.0f), -1);                // already feeds a node

    const float nan = std::numeric_limits<float>::quiet_NaN();
    outer.SetInputWeight(0, 0.5f);
    outer.SetInputWeight(0, nan);
    outer.SetInputWeight(0, std::numeric_limits<float>::infinity());
    // Neither refused weight may replace the last good one, as a value that is not finite would
    // spread through each sum it enters.
    EXPECT_FLOAT_EQ(outer.GetInputWeight(0), 0.5f);
    clip.SetSpeed(2.0);
    clip.SetSpeed(nan);
    clip.SetTime(0.5);
    clip.SetTime(std::numeric_limits<double>::infinity());
    EXPECT_DOUBLE_EQ(clip.GetSpeed(), 2.0);
    EXPECT_DOUBLE_EQ(clip.GetTime(), 0.5);
    inner.AddInput(clip, 1.0f);
    graph.CreateOutput("Animation", &rig.Anim).SetSource(outer);
    graph.Evaluate(nan);
    // A step that is not a number must leave the time alone: added to it, it would spoil all later
    // times.
    EXPECT_DOUBLE_EQ(clip.GetTime(), 0.5);

    // A job that tries to change the graph or evaluate it again is refused; the evaluation goes on.
    class Meddler final : public IAnimationJob
    {
    public:
        explicit Meddler(AnimationGraph graph) : m_graph(std::move(graph)) {}
        // Each of these calls reaches the graph in the middle of its own evaluation. A new node
        // could move the node list the evaluation is walking through.
        void ProcessAnimation(AnimationStream&) override
        {
            m_graph.CreateMixer();
            m_graph.Evaluate(1.0f);
            m_graph.Destroy();
        }

    private:
        AnimationGraph m_graph;
    };
    auto meddler = graph.CreateScriptNode(std::make_shared<Meddler>(graph));
    outer.AddInput(meddler, 0.5f);
    const int nodes = graph.NodeCount();
    graph.Evaluate(0.25f);
    EXPECT_TRUE(graph.IsValid());
    EXPECT_EQ(graph.NodeCount(), nodes);
    // Had the nested Evaluate(1.0f) been let through, the clip would have gained another 2.
    EXPECT_DOUBLE_EQ(clip.GetTime(), 1.0); // 0.5 + 2 x 0.25, once
    EXPECT_EQ(log.Count("animation graph:"), 12);
    EXPECT_EQ(log.Count("is evaluating"), 2);
    graph.Destroy(); // the job holds its graph: destroying the graph lets both go
}

TEST(AnimationGraph, CallsTheIKPassForTheLayersOfClipsThatAskAndAdvancesClipsOnceByTheAnimatorsSpeed)
{
    Rig rig;
    auto graph = AnimationGraph::Create(rig.Engine, "Hero", GraphUpdateMode::Manual);
    auto layers = graph.CreateLayerMixer();
    auto idle = graph.CreateClipNode(Holding("Idle", "Arm", 1.0f));
    auto look = graph.CreateClipNode(Holding("Look", "Arm", 1.0f));
    layers.AddInput(idle, 1.0f);
    layers.AddInput(look, 0.5f);
    // Only the clip on port 1 asks, so the callback is expected for layer 1 and not for layer 0.
    look.SetApplyPlayableIK(true);
    graph.CreateOutput("Animation", &rig.Anim).SetSource(layers);
    graph.CreateOutput("Mirror", nullptr).SetSource(layers); // reaches the same clips: they advance once
    std::vector<int> passes;
    rig.Anim.OnAnimatorIK = [&](int layer)
    {
        passes.push_back(layer);
        // Set during the pass and read after the evaluation, which shows that the evaluation does
        // not reset it once the callback has returned.
        rig.Anim.SetLookAtWeight(0.8f);
    };
    rig.Anim.Speed = 2.0f;
    graph.Evaluate(0.25f);
    EXPECT_EQ(passes, (std::vector<int>{1}));
    EXPECT_FLOAT_EQ(rig.Anim.LookAtWeight(), 0.8f);
    // The step of 0.25 is doubled by the animator's speed to 0.5. Advancing again for the second
    // output would take the time beyond that.
    EXPECT_DOUBLE_EQ(idle.GetTime(), 0.5);
}

} // namespace
} // namespace Ruvadi::Engine
