/*
 * Plays one clip at a time on its owner, fading in from the pose the owner had when Play was
 * called. Update passes the frame's time to Advance, which moves the clock and lets Sample write
 * the clip's pose and then blend the owner's own transform.
 */
#include "engine/AnimationClipPlayer.h"

#include "engine/AnimationClip.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"

#include <algorithm>

namespace Ruvadi::Engine
{
namespace
{

Quaternion Nlerp(Quaternion a, Quaternion b, float t)
{
    // The shorter way round.
    const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // A quaternion and its negative are the same rotation, so flipping one avoids the long way.
    const float sign = dot < 0.0f ? -1.0f : 1.0f;
    return Quaternion(a.x + (sign * b.x - a.x) * t, a.y + (sign * b.y - a.y) * t, a.z + (sign * b.z - a.z) * t,
                      a.w + (sign * b.w - a.w) * t)
        .Normalized();
}

} // namespace

AnimationClipPlayer::ClipHandle AnimationClipPlayer::Play(std::shared_ptr<const AnimationClip> clip, float fadeTime)
{
    m_clip = std::move(clip);
    m_time = 0.0f;
    m_fadeTime = std::max(0.0f, fadeTime);
    const Transform& own = Owner().GetTransform();
    m_fadeFromPosition = own.LocalPosition;
    m_fadeFromRotation = own.LocalRotation;
    m_fadeFromScale = own.LocalScale;
    // A null clip gets handle 0 and uses up no id.
    m_handle = m_clip != nullptr ? m_nextId++ : 0;
    return ClipHandle{m_handle};
}

void AnimationClipPlayer::Stop()
{
    m_clip.reset();
    m_handle = 0;
}

bool AnimationClipPlayer::IsFinished() const
{
    return m_clip != nullptr && m_clip->WrapMode == ClipWrapMode::Once && m_time >= m_clip->Length();
}

void AnimationClipPlayer::Advance(float deltaTime)
{
    if (m_clip == nullptr)
        return;
    m_time += std::max(0.0f, deltaTime);
    Sample();
}

void AnimationClipPlayer::Sample()
{
    if (m_clip == nullptr)
        return;
    const float length = m_clip->Length();
    // A looping clip gets the running time unwrapped, because its root motion needs the whole
    // cycles.
    const float at = m_clip->WrapMode == ClipWrapMode::Once ? std::min(m_time, length) : m_time;
    Transform& own = Owner().GetTransform();
    m_clip->SampleAnimation(Owner(), at);
    // With a fade of 0.5, time 0.125 gives weight 0.25. Objects below the owner are not blended.
    if (m_fadeTime > 0.0f && m_time < m_fadeTime)
    {
        const float weight = m_time / m_fadeTime;
        own.LocalPosition = m_fadeFromPosition + (own.LocalPosition - m_fadeFromPosition) * weight;
        own.LocalRotation = Nlerp(m_fadeFromRotation, own.LocalRotation, weight);
        own.LocalScale = m_fadeFromScale + (own.LocalScale - m_fadeFromScale) * weight;
    }
}

void AnimationClipPlayer::Update()
{
    Advance(GetRuntime().DeltaTime());
}

} // namespace Ruvadi::Engine
