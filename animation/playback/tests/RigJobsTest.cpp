/*
 * Checks the jobs a rig helper adds to an animation graph: a scale job behind a clip for twist
 * joints, and a lock job in front of the output. Tables of rows pin which job is asked for and how
 * two rigs' measures divide. The insertion tests share a fixture graph in which a layer mixer
 * feeds the output, and follow Connect and Destroy as they rewire it. One test evaluates a whole
 * graph and reads the joints' transforms. The last tests cover the helper itself: joints found by
 * path, its lookup as a component, and its copy onto an instance.
 */
#include "animation/playback/AnimationJointLockJob.h"
#include "animation/playback/RigTypeHelper.h"
#include "animation/playback/TwistJointScaleJob.h"
#include "animation/playback/tests/RigTestModel.h"
#include "avatar/mesh/IMeshInstance.h"
#include "avatar/mesh/ObjectMeshInstance.h"
#include "core/MiscHelper.h"
#include "core/tests/LogCapture.h"
#include "engine/AnimationClip.h"
#include "engine/AnimationCurve.h"
#include "engine/anim/AnimationGraph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace Ruvadi::Animation::Playback
{
namespace
{

using Placement = RuvadiAnimationJob::Placement;

// Degrees between two rotations.
float AngleBetween(const Engine::Quaternion& a, const Engine::Quaternion& b)
{
    // A quaternion and its negation are the same rotation, so the sign of the dot product is
    // dropped. Rounding can lift the dot just above 1, where acos gives NaN, hence the clamp. Two
    // rotations 90 degrees apart give a dot of about 0.7071, and 2 * acos(0.7071) is 1.5708
    // radians, or 90 degrees.
    const float dot = std::abs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return 2.0f * std::acos(std::min(dot, 1.0f)) * 57.29578f;
}

// One row: the helper's set-up, the placement asked for and the job that must come back. The
// model's own rig is Tall in each row, so ClipRig decides whether the clip counts as foreign.
struct RuleCase
{
    const char* Name;
    Placement JobPlacement;
    bool Twist;
    bool Lock;
    std::optional<AnimationRigType> ClipRig; // the extra data's rig type; none: no extra data
    const char* Expected;                    // "twist", "lock" or nothing
};

class JobRules : public testing::TestWithParam<RuleCase>
{
};

TEST_P(JobRules, GiveTheJobsOfTheTable)
{
    const RuleCase& row = GetParam();
    RigTestModel model;
    auto& helper = model.Helper(AnimationRigType::Tall, row.Twist, row.Lock);
    auto graph = Engine::AnimationGraph::Create(model.Runtime, "Hero", Engine::GraphUpdateMode::Manual);
    // The struct needs a rig type even for a row without one. Tall only fills the gap: the call
    // below then passes null, so the filler never reaches the helper.
    const RigTypeHelper::RuvadiJobExtraData clipRig{row.ClipRig.value_or(AnimationRigType::Tall)};
    const auto jobs = helper.CollectRequestedAnimationJobs(row.JobPlacement, graph, model.Animator,
                                                           row.ClipRig.has_value() ? &clipRig : nullptr);
    const std::string expected = row.Expected;
    // An empty Expected means an empty list, not a list holding a null job.
    if (expected.empty())
    {
        EXPECT_TRUE(jobs.empty());
        return;
    }
    // A fatal check, because jobs[0] is read below and would be out of range on an empty list.
    ASSERT_EQ(jobs.size(), 1u);
    if (expected == "twist")
    {
        const auto* twist = dynamic_cast<const TwistJointScaleJob*>(jobs[0].get());
        ASSERT_NE(twist, nullptr);
        // ClipRig can be dereferenced here because the one row that expects "twist" carries a rig
        // type. A new "twist" row must carry one too.
        EXPECT_EQ(twist->ClipRigType(), *row.ClipRig);
        EXPECT_EQ(twist->JobPlacement(), Placement::PostClip);
    }
    else
    {
        const auto* lock = dynamic_cast<const AnimationJointLockJob*>(jobs[0].get());
        ASSERT_NE(lock, nullptr);
        EXPECT_EQ(lock->JobPlacement(), Placement::PreOutput);
    }
    // Returned initialised: the job's value exists before anything connects it.
    EXPECT_GT(jobs[0]->HandleArrayCount(), 0u);
}

// A twist job needs three things together: the PostClip placement, extra data naming a rig other
// than the model's, and twist joints on the model. The three rows after the first each take away
// one of the last two conditions. The lock job depends on lock joints alone and comes without
// extra data. Row names become test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Table, JobRules,
    testing::Values(RuleCase{"ClipOfAnotherRigOnTwistJoints", Placement::PostClip, true, true, AnimationRigType::Medium,
                             "twist"},
                    RuleCase{"ClipOfTheModelsOwnRig", Placement::PostClip, true, true, AnimationRigType::Tall, ""},
                    RuleCase{"ClipWithoutExtraData", Placement::PostClip, true, true, std::nullopt, ""},
                    RuleCase{"ModelWithoutTwistJoints", Placement::PostClip, false, true, AnimationRigType::Medium, ""},
                    RuleCase{"FrontOfAModelWithLockJoints", Placement::PreOutput, true, true, std::nullopt, "lock"},
                    RuleCase{"FrontOfAModelWithoutLockJoints", Placement::PreOutput, true, false, std::nullopt, ""},
                    RuleCase{"NoPlacement", Placement::None, true, true, AnimationRigType::Medium, ""}),
    [](const auto& info) { return std::string(info.param.Name); });

// Asks for the PostClip jobs of a clip made for clipRig and gives back the first as a twist job.
// The result is null when the helper returns nothing or when the first job has another type, so a
// clipRig equal to the model's own rig yields null. The extra data is a local, so its address is
// good only during the call.
std::shared_ptr<TwistJointScaleJob> TwistJob(RigTypeHelper& helper, Engine::AnimationGraph graph,
                                             Engine::Animator* animator, AnimationRigType clipRig)
{
    const RigTypeHelper::RuvadiJobExtraData extra{clipRig};
    auto jobs = helper.CollectRequestedAnimationJobs(Placement::PostClip, std::move(graph), animator, &extra);
    return jobs.empty() ? nullptr : std::dynamic_pointer_cast<TwistJointScaleJob>(jobs[0]);
}

TEST(TwistJointScaleJob, ScalesByTheModelsLimbsOverTheClipRigsAndByOneWithoutMeasures)
{
    RigTestModel model;
    auto& helper = model.Helper(AnimationRigType::Tall, true, false);
    auto graph = Engine::AnimationGraph::Create(model.Runtime, "Hero", Engine::GraphUpdateMode::Manual);

    // No rig data is loaded yet. The job is still made, because the joints and the differing rig
    // types are enough for that, but with nothing to divide both factors stay at 1.
    const auto unloaded = TwistJob(helper, graph, model.Animator, AnimationRigType::Medium);
    ASSERT_NE(unloaded, nullptr);
    EXPECT_FLOAT_EQ(unloaded->JobValue()->ArmScaleFactor, 1.0f);
    EXPECT_FLOAT_EQ(unloaded->JobValue()->LegScaleFactor, 1.0f);

    model.LoadRigData();
    // The factors are checked on a new job, made after the data is in place. Tall over Medium
    // gives 0.55 / 0.50 = 1.1 for arms and 0.96 / 0.80 = 1.2 for legs.
    const auto loaded = TwistJob(helper, graph, model.Animator, AnimationRigType::Medium);
    EXPECT_FLOAT_EQ(loaded->JobValue()->ArmScaleFactor, 0.55f / 0.50f);
    EXPECT_FLOAT_EQ(loaded->JobValue()->LegScaleFactor, 0.96f / 0.80f);
    // The model lists three arm paths, but "Hips/Missing" finds no joint, so two handles remain.
    EXPECT_EQ(loaded->JobValue()->ArmScaleJointHandles.size(), 2u);
    EXPECT_EQ(loaded->JobValue()->LegScaleJointHandles.size(), 1u);

    // A definition left at its defaults measures nothing: no division by zero.
    auto rigs = FixtureRigData();
    // The rig type's numeric value is the index into the definitions. With the fixture's Tiny
    // measures the factors would be 0.55 / 0.25 = 2.2 and 0.96 / 0.40 = 2.4, so a result of 1 can
    // only come from the fallback.
    rigs->_rigDefinitions[static_cast<std::size_t>(AnimationRigType::Tiny)] = {};
    model.Runtime.Extension<CharacterParams>().RigTypeParams = rigs;
    const auto zero = TwistJob(helper, graph, model.Animator, AnimationRigType::Tiny);
    EXPECT_FLOAT_EQ(zero->JobValue()->ArmScaleFactor, 1.0f);
    EXPECT_FLOAT_EQ(zero->JobValue()->LegScaleFactor, 1.0f);
}

// HumanScale, Arm and Leg are the expected source-over-target ratios; Loaded says whether the
// runtime gets the fixture's rig data first.
struct RatioCase
{
    const char* Name;
    bool Loaded;
    AnimationRigType Source;
    AnimationRigType Target;
    float HumanScale;
    float Arm;
    float Leg;
};

class CharacterParamsRatios : public testing::TestWithParam<RatioCase>
{
};

TEST_P(CharacterParamsRatios, DivideTheSourcesMeasureByTheTargets)
{
    const RatioCase& row = GetParam();
    RigTestModel model;
    if (row.Loaded)
        model.LoadRigData();
    auto& params = model.Runtime.Extension<CharacterParams>();
    EXPECT_FLOAT_EQ(params.GetHumanScale(row.Source, row.Target), row.HumanScale);
    EXPECT_FLOAT_EQ(params.GetArmLengthRatio(row.Source, row.Target), row.Arm);
    EXPECT_FLOAT_EQ(params.GetLegLengthRatio(row.Source, row.Target), row.Leg);
    // A single measure reports missing data as -1, unlike the ratios, which fall back to a neutral
    // 1. A caller that multiplies by GetRigFloat has to test for -1 itself.
    EXPECT_FLOAT_EQ(params.GetRigFloat(row.Source, RigDefKey::HumanScale),
                    row.Loaded ? FixtureRigData()->GetRigFloat(row.Source, RigDefKey::HumanScale) : -1.0f);
}

// The unloaded row uses Tall and Medium on purpose: with data they would give 1.1, 1.1 and 1.2, so
// three ones prove the fallback. The next two rows swap source and target and expect reciprocals,
// for instance 1.10 and 1 / 1.10, which catches a division the wrong way round.
INSTANTIATE_TEST_SUITE_P(
    Table, CharacterParamsRatios,
    testing::Values(RatioCase{"NothingLoaded", false, AnimationRigType::Tall, AnimationRigType::Medium, 1, 1, 1},
                    RatioCase{"TallOverMedium", true, AnimationRigType::Tall, AnimationRigType::Medium, 1.10f,
                              0.55f / 0.50f, 0.96f / 0.80f},
                    RatioCase{"MediumOverTall", true, AnimationRigType::Medium, AnimationRigType::Tall, 1.0f / 1.10f,
                              0.50f / 0.55f, 0.80f / 0.96f},
                    RatioCase{"SameRig", true, AnimationRigType::Child, AnimationRigType::Child, 1, 1, 1}),
    [](const auto& info) { return std::string(info.param.Name); });

class JobInsertion : public testing::Test
{
protected:
    // Runs after the member initialisers, so the helper is already initialised when the rig data
    // arrives. The jobs are requested later, in the tests, and see the loaded data. The mixer
    // starts as the output's source with no inputs.
    JobInsertion()
    {
        m_model.LoadRigData();
        Output = Graph.CreateOutput("Animation", m_model.Animator);
        Mixer = Graph.CreateLayerMixer();
        Output.SetSource(Mixer);
    }
    // Each call requests a new job, so a test can stack several of them. Null means the helper
    // offered none.
    std::shared_ptr<RuvadiAnimationJob> LockJob()
    {
        auto jobs = Helper.CollectRequestedAnimationJobs(Placement::PreOutput, Graph, m_model.Animator, nullptr);
        return jobs.empty() ? nullptr : jobs[0];
    }

    // The declaration order matters: members are built from top to bottom, and Helper and Graph
    // both use m_model. Destruction runs backwards, so the graph handle goes before the runtime it
    // was created on.
    Core::Testing::LogCapture m_log;
    RigTestModel m_model;
    RigTypeHelper& Helper = m_model.Helper(AnimationRigType::Tall, true, true);
    Engine::AnimationGraph Graph =
        Engine::AnimationGraph::Create(m_model.Runtime, "Hero", Engine::GraphUpdateMode::Manual);
    Engine::AnimationOutput Output;
    Engine::AnimationNode Mixer;
};

TEST_F(JobInsertion, FrontJobsChainNearestTheOutputLastAndLeaveInAnyOrder)
{
    // Counted before any job exists, so the same count at the end shows that both jobs took their
    // nodes with them.
    const int nodes = Graph.NodeCount();
    auto first = LockJob();
    auto second = LockJob();
    first->Connect();
    second->Connect();
    // Each front job slips in directly before the output and takes the former source as its input.
    // After two connects the chain reads mixer, first, second, output.
    EXPECT_EQ(Output.Source(), second->Playable());
    EXPECT_EQ(second->Playable().GetInput(0), first->Playable());
    EXPECT_EQ(first->Playable().GetInput(0), Mixer);

    // The job in the middle goes first. Its neighbours must be joined again, leaving mixer,
    // second, output; otherwise the second job would read from a removed node.
    first->Destroy();
    EXPECT_EQ(Output.Source(), second->Playable());
    EXPECT_EQ(second->Playable().GetInput(0), Mixer);
    EXPECT_EQ(first->HandleArrayCount(), 0u);
    second->Destroy();
    // A repeated Destroy must change nothing: the source below is still the mixer and the node
    // count is not lowered twice.
    second->Destroy();
    EXPECT_EQ(Output.Source(), Mixer);
    // The output is not a node, so a mixer that feeds it directly has an empty GetOutput.
    EXPECT_EQ(Mixer.GetOutput(), Engine::AnimationNode());
    EXPECT_EQ(Graph.NodeCount(), nodes);
}

TEST_F(JobInsertion, ABehindClipJobTakesTheClipsPortAndWeightAndGivesThemBack)
{
    auto idle = Graph.CreateClipNode(std::make_shared<Engine::AnimationClip>("Idle", 1.0f));
    auto wave = Graph.CreateClipNode(std::make_shared<Engine::AnimationClip>("Wave", 1.0f));
    Mixer.AddInput(idle, 0.6f);
    Mixer.AddInput(wave, 0.4f);
    auto job = TwistJob(Helper, Graph, m_model.Animator, AnimationRigType::Medium);
    // The mixer already consumes the clip at port 1 with weight 0.4. The job takes over that port
    // and weight and reads the clip as its own input, so the blend of 0.6 and 0.4 is unchanged.
    job->Connect(wave);
    EXPECT_EQ(Mixer.GetInput(1), job->Playable());
    EXPECT_FLOAT_EQ(Mixer.GetInputWeight(1), 0.4f);
    EXPECT_EQ(job->Playable().GetInput(0), wave);
    EXPECT_EQ(Mixer.GetInput(0), idle);

    job->Destroy();
    EXPECT_EQ(Mixer.GetInput(1), wave);
    EXPECT_FLOAT_EQ(Mixer.GetInputWeight(1), 0.4f);
    // Still two inputs: the clip went back to its old port and was not appended as a third.
    EXPECT_EQ(Mixer.InputCount(), 2);
}

TEST_F(JobInsertion, ABehindClipJobOfTheOutputsOwnClipBecomesTheSource)
{
    auto clip = Graph.CreateClipNode(std::make_shared<Engine::AnimationClip>("Idle", 1.0f));
    // The clip now feeds the output with no mixer between them, so there is no port to take over.
    // The job has to replace the output's source instead, and Destroy has to put the clip back.
    Output.SetSource(clip);
    auto job = TwistJob(Helper, Graph, m_model.Animator, AnimationRigType::Medium);
    job->Connect(clip);
    EXPECT_EQ(Output.Source(), job->Playable());
    EXPECT_EQ(job->Playable().GetInput(0), clip);
    job->Destroy();
    EXPECT_EQ(Output.Source(), clip);
}

TEST_F(JobInsertion, AJobThatCannotGoInIsLoggedAndStaysOut)
{
    // This clip feeds neither a node nor the output, so the job has no place to go and the clip
    // must stay unconnected.
    auto loose = Graph.CreateClipNode(std::make_shared<Engine::AnimationClip>("Loose", 1.0f));
    auto unconsumed = TwistJob(Helper, Graph, m_model.Animator, AnimationRigType::Medium);
    unconsumed->Connect(loose);
    EXPECT_EQ(loose.GetOutput(), Engine::AnimationNode());
    EXPECT_EQ(Output.Source(), Mixer);

    auto invalid = TwistJob(Helper, Graph, m_model.Animator, AnimationRigType::Medium);
    invalid->Connect(Engine::AnimationNode());
    EXPECT_EQ(m_log.Containing("Trying to connect animation job of type postClip to an invalid clipPlayable").size(),
              1u);

    // Requesting a front job works on a graph without an output; only Connect needs one, and it
    // logs the failure.
    auto outputless = Engine::AnimationGraph::Create(m_model.Runtime, "Bare", Engine::GraphUpdateMode::Manual);
    auto front = Helper.CollectRequestedAnimationJobs(Placement::PreOutput, outputless, m_model.Animator, nullptr);
    ASSERT_EQ(front.size(), 1u);
    front[0]->Connect();
    EXPECT_EQ(m_log.Containing("Trying to connect animation job of type preOutput to an invalid output").size(), 1u);
    // Destroy must also work on jobs that never got in, and must leave the fixture's chain alone.
    // The casts give the braced list a single element type, as two of the pointers are to the
    // derived job.
    for (const std::shared_ptr<RuvadiAnimationJob>& job :
         {std::shared_ptr<RuvadiAnimationJob>(unconsumed), std::shared_ptr<RuvadiAnimationJob>(invalid), front[0]})
        job->Destroy();
    EXPECT_EQ(Output.Source(), Mixer);

    // A graph destroyed first: the jobs only free what they hold.
    auto late = LockJob();
    late->Connect();
    // The reverse of the usual order: the graph and its nodes are gone before the job. The job's
    // handle arrays must still be released, which the count of 0 confirms.
    Graph.Destroy();
    late->Destroy();
    EXPECT_EQ(late->HandleArrayCount(), 0u);
}

TEST(RigJobs, EvaluationStretchesTheTwistJointsAndHoldsTheLockedJointsAtRest)
{
    RigTestModel model;
    model.LoadRigData();
    auto& helper = model.Helper(AnimationRigType::Tall, true, true);
    auto clip = std::make_shared<Engine::AnimationClip>("Medium_Idle", 1.0f);
    // The curves are flat, so the sampled time has no influence and each joint has one known input
    // value. The twist joints get the same positions they have at rest, so any difference
    // afterwards is the job's scaling.
    clip->SetCurve("Hips/L_UpperArm/L_ArmTwist", Engine::TransformProperty::LocalPositionX,
                   Engine::AnimationCurve::Linear(0, 0.2f, 1, 0.2f));
    clip->SetCurve("Hips/R_ArmTwist", Engine::TransformProperty::LocalPositionX,
                   Engine::AnimationCurve::Linear(0, -0.2f, 1, -0.2f));
    clip->SetCurve("Hips/L_LegTwist", Engine::TransformProperty::LocalPositionY,
                   Engine::AnimationCurve::Linear(0, -0.4f, 1, -0.4f));
    clip->SetCurve("Hips/Head", Engine::TransformProperty::LocalEulerY, Engine::AnimationCurve::Linear(0, 30, 1, 30));

    auto graph = Engine::AnimationGraph::Create(model.Runtime, "Hero", Engine::GraphUpdateMode::Manual);
    auto output = graph.CreateOutput("Animation", model.Animator);
    auto mixer = graph.CreateLayerMixer();
    auto node = graph.CreateClipNode(clip);
    mixer.AddInput(node, 1.0f);
    output.SetSource(mixer);
    auto twist = TwistJob(helper, graph, model.Animator, AnimationRigType::Medium);
    // Comes after the clip has been added to the mixer, since the job takes over the port at which
    // the clip is consumed.
    twist->Connect(node);
    auto lock = helper.CollectRequestedAnimationJobs(Placement::PreOutput, graph, model.Animator, nullptr);
    lock[0]->Connect();
    graph.Play();
    // The graph was created with manual updates, so the test advances it itself.
    graph.Evaluate(0.5f);

    // Tall over Medium is 1.1 for arms and 1.2 for legs: 0.2 becomes 0.22, -0.2 becomes -0.22 and
    // -0.4 becomes -0.48.
    EXPECT_NEAR(model.ArmTwist->LocalPosition.x, 0.2f * 1.1f, 1e-5f);
    EXPECT_NEAR(model.ArmTwist2->LocalPosition.x, -0.2f * 1.1f, 1e-5f);
    EXPECT_NEAR(model.LegTwist->LocalPosition.y, -0.4f * 1.2f, 1e-5f);
    // The last of the two same-named skeleton bones holds.
    const Engine::Quaternion rest = Engine::Quaternion::Euler({0.0f, 10.0f, 0.0f});
    EXPECT_NEAR(AngleBetween(model.Head->LocalRotation, rest), 0.0f, 1e-3f);
}

TEST(RigTypeHelper, CollectsTheJointsFoundByPathWithTheirRestRotations)
{
    RigTestModel model;
    auto& helper = model.Helper(AnimationRigType::Tall, true, true);
    EXPECT_EQ(helper.ArmTwistJoints, (std::vector<Engine::Transform*>{model.ArmTwist, model.ArmTwist2}));
    EXPECT_EQ(helper.LegTwistJoints, (std::vector<Engine::Transform*>{model.LegTwist}));
    EXPECT_EQ(helper.LockJoints, (std::vector<Engine::Transform*>{model.Head}));
    // The rest rotations run parallel to LockJoints, one for each joint at the same index.
    ASSERT_EQ(helper.LockJointInitPosList.size(), 1u);
    EXPECT_NEAR(AngleBetween(helper.LockJointInitPosList[0], Engine::Quaternion::Euler({0, 10, 0})), 0.0f, 1e-3f);

    // Twist joints need both collections; a lock joint without a same-named bone rests at the identity.
    auto& partial = model.Root->AddComponent<RigTypeHelper>();
    // Only arm paths are set. R_ArmTwist does exist, yet without a leg collection the helper
    // reports no twist joints.
    partial._armTwistJointsPaths = Paths({"Hips/R_ArmTwist"});
    // The null entry and the path that finds nothing are both skipped, so one of the three entries
    // survives. The skeleton has no bone named L_LegTwist, hence the identity as its rest
    // rotation.
    partial._lockJointPaths = {std::make_shared<JointPath>("Hips/L_LegTwist"), nullptr,
                               std::make_shared<JointPath>("Nowhere")};
    partial.Init();
    EXPECT_FALSE(partial.HasTwistJoints());
    EXPECT_EQ(partial.LockJoints, (std::vector<Engine::Transform*>{model.LegTwist}));
    EXPECT_NEAR(AngleBetween(partial.LockJointInitPosList[0], Engine::Quaternion::Identity()), 0.0f, 1e-3f);
}

// The clip sets and the models' screens ask a model's rig of the helper the playback set up, and the assembler's
// rig lands on that same helper rather than on a second one.
TEST(RigTypeHelper, IsTheRigTheModelsSetsAndScreensRead)
{
    RigTestModel model;
    auto& helper = model.Helper(AnimationRigType::Tall, true, false);
    EXPECT_EQ(Animation::RigTypeHelper::Of(*model.Root), AnimationRigType::Tall);
    EXPECT_EQ(model.Root->GetComponent<Animation::RigTypeHelper>(), &helper);
    // The lookup by the Animation type must find the playback helper already on the root. Were a
    // second component added, Small would land on that one and helper would keep Tall.
    Core::MiscHelper::GetOrAddComponent<Animation::RigTypeHelper>(*model.Root).RigType = AnimationRigType::Small;
    EXPECT_EQ(helper.RigType, AnimationRigType::Small);
    EXPECT_EQ(model.Root->GetComponents<Animation::RigTypeHelper>().size(), 1u);
}

using ObjectInstance = Avatar::Mesh::ObjectMeshInstance;

TEST(RigTypeHelper, HandsItsSetUpToEachInstance)
{
    RigTestModel model;
    auto& templateHelper = model.Helper(AnimationRigType::Small, true, true);
    // A second model with its own runtime and no helper yet, so the component found below was
    // added by SetInstanceData.
    RigTestModel instanceModel;
    ObjectInstance instance{instanceModel.Root};
    templateHelper.SetInstanceData(instance);
    const auto* copied = instanceModel.Root->GetComponent<RigTypeHelper>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->RigType, AnimationRigType::Small);
    // The joints must be the instance's own transforms. Copying the template's pointers would make
    // the instance drive another model's bones.
    EXPECT_EQ(copied->ArmTwistJoints,
              (std::vector<Engine::Transform*>{instanceModel.ArmTwist, instanceModel.ArmTwist2}));
    EXPECT_EQ(copied->LockJoints, (std::vector<Engine::Transform*>{instanceModel.Head}));

    // Capturing starts after the successful hand-over, so the single line counted belongs to the
    // instance without an object.
    Core::Testing::LogCapture log;
    ObjectInstance empty{nullptr};
    templateHelper.SetInstanceData(empty);
    EXPECT_EQ(log.Containing("the instance has no object").size(), 1u);
}

} // namespace
} // namespace Ruvadi::Animation::Playback
