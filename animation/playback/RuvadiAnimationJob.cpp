/*
 * Splices a job's node into an animation graph and takes it out again, handing the links and
 * weights it took over back to its neighbours. Connect fetches the graph's output 0, gets the node
 * from the derived class's GetPlayable and lets ConnectPlayable rewire the clip's consumer or the
 * output. Disconnect looks up where the node sits at that moment, so it still works after another
 * job has been put in above it. Destroy unlinks first, then frees the handles, and m_destroyed
 * makes a repeat do nothing.
 */
#include "animation/playback/RuvadiAnimationJob.h"

#include "core/LogGroup.h"
#include "engine/tween/Animator.h"

namespace Ruvadi::Animation::Playback
{
namespace
{

const Core::LogGroup& Log()
{
    static const Core::LogGroup& log = Core::LogGroup::Create("animation.ruvadi_animation_job", Core::LogLevel::Error);
    return log;
}

} // namespace

RuvadiAnimationJob::RuvadiAnimationJob(Engine::AnimationGraph graph, Engine::Animator* animator)
    : m_graph(std::move(graph)), m_animator(animator)
{
}

// Dispose is virtual and would not reach a derived override from here, so only the unlinking is
// done; the handle arrays go with their member.
RuvadiAnimationJob::~RuvadiAnimationJob()
{
    // A job dropped without Destroy still leaves the graph it was put into: its node must not outlive it there.
    if (!m_destroyed && m_graph.IsValid() && m_playable.IsValid())
        Disconnect();
}

void RuvadiAnimationJob::Init()
{
    CreateJob();
}

void RuvadiAnimationJob::Connect(Engine::AnimationNode clipNode)
{
    m_animationClipPlayable = std::move(clipNode);
    Connect();
}

void RuvadiAnimationJob::Connect()
{
    m_output = m_graph.IsValid() ? m_graph.GetOutput(0) : Engine::AnimationOutput();
    m_playable = GetPlayable();
    ConnectPlayable();
}

void RuvadiAnimationJob::ConnectPlayable()
{
    switch (JobPlacement())
    {
    case Placement::PostClip:
    {
        const Engine::AnimationNode clip = m_animationClipPlayable;
        if (!clip.IsValid())
        {
            Log().Error("Trying to connect animation job of type postClip to an invalid clipPlayable");
            return;
        }
        // A clip that is the output's own source is replaced there directly, with no consumer port
        // or weight to carry over.
        if (m_output.IsValid() && m_output.Source() == clip)
        {
            m_output.SetSource(m_playable);
            m_playable.AddInput(clip, 1.0f);
            return;
        }
        Engine::AnimationNode consumer = clip.GetOutput();
        // The clip feeds nothing: the job node stays made but unlinked until Disconnect destroys
        // it.
        if (!consumer.IsValid())
            return;
        const int port = GetInputIndex(clip, consumer);
        if (port < 0)
            return;
        // A clip on port 2 at weight 0.3 leaves the job node on port 2 at 0.3 and feeds it at 1,
        // so the blend does not change.
        const float weight = consumer.GetInputWeight(port);
        consumer.DisconnectInput(port);
        m_playable.AddInput(clip, 1.0f);
        consumer.ConnectInput(port, m_playable, weight);
        return;
    }
    case Placement::PreOutput:
    {
        if (!m_output.IsValid())
        {
            Log().Error("Trying to connect animation job of type preOutput to an invalid output");
            return;
        }
        // Read before SetSource replaces it. Connecting A and then B gives source, A, B, output.
        const Engine::AnimationNode previous = m_output.Source();
        m_output.SetSource(m_playable);
        if (previous.IsValid())
            m_playable.AddInput(previous, 1.0f);
        return;
    }
    case Placement::None:
        return;
    }
}

void RuvadiAnimationJob::Disconnect()
{
    if (!m_playable.IsValid())
        return;
    if (m_output.IsValid() && m_output.Source() == m_playable && m_playable.InputCount() > 0)
    {
        const Engine::AnimationNode input = m_playable.GetInput(0);
        m_playable.DisconnectInput(0);
        m_output.SetSource(input);
    }
    else
    {
        Engine::AnimationNode consumer = m_playable.GetOutput();
        int port = -1;
        // The weight the job node held on its consumer's port goes back to what it fed there, so taking a job out
        // leaves the blend as it was.
        float weight = 1.0f;
        if (consumer.IsValid())
        {
            port = GetInputIndex(m_playable, consumer);
            if (port >= 0)
            {
                weight = consumer.GetInputWeight(port);
                consumer.DisconnectInput(port);
            }
        }
        const int count = m_playable.InputCount();
        for (int i = 0; i < count; ++i)
        {
            const Engine::AnimationNode input = m_playable.GetInput(i);
            m_playable.DisconnectInput(i);
            if (consumer.IsValid() && port >= 0 && input.IsValid())
            {
                // Input 0 takes the port the job node held. When ConnectInput reports failure the
                // input is appended on a new port instead, so it still reaches the consumer.
                if (!consumer.ConnectInput(port + i, input, weight))
                    consumer.AddInput(input, weight);
            }
        }
    }
    m_playable.Destroy();
    m_playable = {};
}

void RuvadiAnimationJob::Destroy()
{
    if (m_destroyed)
        return;
    if (m_graph.IsValid())
        Disconnect();
    Dispose();
    m_destroyed = true;
}

void RuvadiAnimationJob::Dispose()
{
    m_streamHandles.clear();
}

const std::vector<Engine::TransformStreamHandle>&
RuvadiAnimationJob::CreateJointArray(const std::vector<Engine::Transform*>& joints)
{
    // Held by pointer, so the returned reference stays good when m_streamHandles grows for a later
    // array.
    auto handles = std::make_unique<std::vector<Engine::TransformStreamHandle>>();
    handles->reserve(joints.size());
    // Null joints, or a missing animator, give empty handles, so handle i still belongs to joint
    // i.
    for (Engine::Transform* joint : joints)
        handles->push_back(joint != nullptr && m_animator != nullptr ? Engine::BindStreamTransform(*m_animator, *joint)
                                                                     : Engine::TransformStreamHandle{});
    m_streamHandles.push_back(std::move(handles));
    return *m_streamHandles.back();
}

int RuvadiAnimationJob::GetInputIndex(Engine::AnimationNode find, Engine::AnimationNode from)
{
    // An empty node could otherwise match a port with nothing connected.
    if (!find.IsValid())
        return -1;
    const int count = from.InputCount();
    for (int port = 0; port < count; ++port)
        if (from.GetInput(port) == find)
            return port;
    return -1;
}

} // namespace Ruvadi::Animation::Playback
