/*
 * Checks when animation jobs are made, where their nodes sit in the graph and when they are
 * disposed. Probe jobs come from two sources: a provider component for the job in front of the
 * output, and a callback in the play data for the job behind a clip. Both make the same probe
 * class, which notes its disposal in the fixture's record and counts its living instances. The
 * tests build the model, play clips with the callback and compare the count and the record after a
 * restart, a reuse or the destruction of the owner.
 */
#include "animation/playback/IAnimationJobs.h"
#include "animation/playback/RuvadiAnimationJob.h"
#include "animation/playback/SimpleAnimationComponent.h"
#include "animation/playback/tests/PlaybackTestKit.h"
#include "engine/LiveCount.h"
#include "engine/Transform.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Animation::Playback
{
namespace
{

using Layer = SimpleAnimationComponentLayer;
using Placement = RuvadiAnimationJob::Placement;

// What the probes saw when they were freed: the placement and whether their graph was still there.
struct Disposals
{
    std::vector<std::string> Seen;
};

// The live count belongs to the class and not to a test, so each test takes it at the start and
// compares differences. The record is held by reference and must outlive the last job.
class ProbeJob final : public RuvadiAnimationJob, public Engine::LiveCount<ProbeJob>
{
public:
    ProbeJob(Engine::AnimationGraph graph, Engine::Animator* animator, Placement placement, Disposals& disposals)
        : RuvadiAnimationJob(graph, animator), m_placement(placement), m_disposals(disposals)
    {
    }
    [[nodiscard]] Placement JobPlacement() const override { return m_placement; }

protected:
    class Value final : public Engine::IAnimationJob
    {
    public:
        // Does nothing to the pose; the tests need just the node that carries it.
        void ProcessAnimation(Engine::AnimationStream& /*stream*/) override {}
    };
    Engine::AnimationNode GetPlayable() override { return m_graph.CreateScriptNode(std::make_shared<Value>()); }
    void CreateJob() override
    {
        // Without an animator there is no transform to bind, so no joint array is made.
        if (m_animator != nullptr)
            CreateJointArray({&m_animator->Owner().GetTransform()});
    }
    void Dispose() override
    {
        // Written before the base class disposes, while m_graph can still tell whether the graph
        // is there. A placement other than PreOutput is noted as a clip job.
        m_disposals.Seen.push_back(std::string(m_placement == Placement::PreOutput ? "output" : "clip") +
                                   (m_graph.IsValid() ? " with graph" : " without graph"));
        RuvadiAnimationJob::Dispose();
    }

private:
    Placement m_placement;
    Disposals& m_disposals;
};

// The model's job provider: one job in front of the output.
class ProbeJobs final : public Engine::Component, public IAnimationJobs
{
public:
    explicit ProbeJobs(Disposals& disposals) : m_disposals(disposals) {}
    std::vector<std::shared_ptr<RuvadiAnimationJob>> CollectRequestedAnimationJobs(Placement placement,
                                                                                   Engine::AnimationGraph graph,
                                                                                   Engine::Animator* animator,
                                                                                   const JobExtraData*) override
    {
        // Each call makes a new job and initialises it before handing it over, so a job that was
        // disposed is not given out again.
        auto job = std::make_shared<ProbeJob>(graph, animator, placement, m_disposals);
        job->Init();
        return {job};
    }

private:
    Disposals& m_disposals;
};

class ClipJobsTest : public Testing::PlaybackTest
{
protected:
    // The models' jobs report into this fixture's record as they go: they go first.
    void TearDown() override { Runtime.reset(); }

    // The provider is added before the animation component, and the output job is expected as soon
    // as this returns. It also sets m_animator, which the callback from WithClipJobs reads when it
    // is called, so the model has to be built before a clip is played.
    SimpleAnimationComponent& JobModel()
    {
        auto& object = Runtime->CreateObject("Rigged");
        m_animator = &object.AddComponent<Engine::Animator>();
        object.AddComponent<ProbeJobs>(m_disposals);
        return object.AddComponent<SimpleAnimationComponent>();
    }
    PlayAnimationData WithClipJobs()
    {
        PlayAnimationData data;
        // Not a one-time call: a restarted instance needs new jobs, so the fixture captured here
        // must outlive the instances that keep this callback.
        data.GetAnimationJobs = [this](Placement placement, Engine::AnimationGraph graph)
        {
            auto job = std::make_shared<ProbeJob>(graph, m_animator, placement, m_disposals);
            job->Init();
            return std::vector<std::shared_ptr<RuvadiAnimationJob>>{job};
        };
        return data;
    }

    Engine::Animator* m_animator = nullptr;
    // A member of the derived fixture is destroyed before the base fixture's runtime, whose jobs
    // still write here. That is why TearDown lets the runtime go first.
    Disposals m_disposals;
};

TEST_F(ClipJobsTest, JobsSitInFrontOfTheOutputAndBehindEachClipAndARestartMakesThemAgain)
{
    const int live = ProbeJob::Live();
    auto& animation = JobModel();
    ASSERT_EQ(animation.OutputJobCount(), 1u);
    // Seen from the output, the job's script node comes first and has the layer mixer as its input
    // 0.
    const Engine::AnimationNode front = animation.PlayableOutput().Source();
    EXPECT_EQ(front.Kind(), Engine::AnimationNodeKind::Script);
    EXPECT_EQ(front.GetInput(0), animation.LayerMixer());

    const PlayAnimationData data = WithClipJobs();
    const auto walk = animation.PlayAnimationClip(Clip("Walk", 1.0f, true), &data, 0.0f, Layer::Default);
    ASSERT_EQ(walk->AnimationJobCount(), 1u);
    const Engine::AnimationNode mixer = animation.GetLayerData(Layer::Default).Mixer();
    // The job's node occupies the clip's port in the mixer and has the clip's node as input, so
    // the clip's weight lies on the port of the script node.
    const Engine::AnimationNode behind = mixer.GetInput(walk->IndexInMixer());
    EXPECT_EQ(behind.Kind(), Engine::AnimationNodeKind::Script);
    EXPECT_EQ(behind.GetInput(0), walk->ClipPlayable());
    EXPECT_FLOAT_EQ(mixer.GetInputWeight(walk->IndexInMixer()), 1.0f);
    // One job for the output and one for the clip.
    EXPECT_EQ(ProbeJob::Live(), live + 2);

    m_disposals.Seen.clear();
    // The restart replaces the clip's node, so the job bound to the old one is disposed and a new
    // one made: one disposal, an unchanged count, and the same weight on the port.
    walk->SetTime(0.5f);
    EXPECT_EQ(m_disposals.Seen, (std::vector<std::string>{"clip with graph"}));
    EXPECT_EQ(ProbeJob::Live(), live + 2);
    EXPECT_EQ(mixer.GetInput(walk->IndexInMixer()).GetInput(0), walk->ClipPlayable());
    EXPECT_FLOAT_EQ(mixer.GetInputWeight(walk->IndexInMixer()), 1.0f);
}

TEST_F(ClipJobsTest, AReclaimedInstanceFreesItsJobsAndTheirHandles)
{
    const int live = ProbeJob::Live();
    auto& animation = JobModel();
    const ClipPtr idle = Clip("Idle", 1.0f, true);
    const ClipPtr wave = Clip("Wave", 1.0f, true);
    const PlayAnimationData data = WithClipJobs();
    animation.PlayAnimationClip(idle, nullptr, 0.0f, Layer::Default);
    const auto first = animation.PlayAnimationClip(wave, &data, 0.1f, Layer::Default);
    // Outlasts the fade of 0.1 s, so the first wave has weight when the clip is played again, and
    // a second instance is made instead of reusing it.
    Run(0.3);
    const auto second = animation.PlayAnimationClip(wave, &data, 0.1f, Layer::Default);
    ASSERT_NE(first, second);
    animation.PlayAnimationClip(idle, nullptr, 0.1f, Layer::Default);
    Run(0.3);
    // The output's job and one for each wave; the idle was played without the callback.
    EXPECT_EQ(ProbeJob::Live(), live + 3);
    m_disposals.Seen.clear();

    // Both waves are silent: the first is reused, the second goes with its jobs.
    const auto again = animation.PlayAnimationClip(wave, &data, 0.1f, Layer::Default);
    EXPECT_EQ(again, first);
    // The test still holds a pointer to the second wave, so the object itself lives on, but
    // without its jobs and its job callback.
    EXPECT_EQ(second->AnimationJobCount(), 0u);
    EXPECT_FALSE(second->HasJobCollect());
    // Three jobs, less the two disposed, plus the one made for the reused wave: 3 - 2 + 1 = 2.
    EXPECT_EQ(ProbeJob::Live(), live + 2);
    // The reused one restarted: its job was made again for the new node.
    EXPECT_EQ(m_disposals.Seen, (std::vector<std::string>{"clip with graph", "clip with graph"}));
    EXPECT_EQ(again->AnimationJobCount(), 1u);
}

TEST_F(ClipJobsTest, DestroyingTheComponentRemovesEveryJobBeforeTheGraphGoes)
{
    const int live = ProbeJob::Live();
    auto& animation = JobModel();
    const PlayAnimationData data = WithClipJobs();
    animation.PlayAnimationClip(Clip("Idle", 1.0f, true), &data, 0.0f, Layer::Default);
    animation.PlayAnimationClip(Clip("Wave", 1.0f), &data, 0.0f, Layer::Oneshot);
    Run(0.2);
    // The output's job and one clip job on each of the two layers.
    EXPECT_EQ(ProbeJob::Live(), live + 3);
    m_disposals.Seen.clear();
    // The output's job goes first and the clips' jobs follow, each while the graph is still valid.
    Runtime->Destroy(animation.Owner());
    EXPECT_EQ(m_disposals.Seen, (std::vector<std::string>{"output with graph", "clip with graph", "clip with graph"}));
    EXPECT_EQ(ProbeJob::Live(), live);
}

} // namespace
} // namespace Ruvadi::Animation::Playback
