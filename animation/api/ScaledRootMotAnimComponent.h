#pragma once
// The scaled root-motion animation component: plays a character's clips with their root motion scaled so that a
// clip ends at a given pose, moving objectToApplyRootMotionTo. Declared here so that scripts of earlier folders can
// hold one as a setting and the map's avatars can walk a hero up to a map event; the animation library gives it its
// sampling. This stand-in carries the object from where it stands to the target pose over the clip's length (a
// straight, evenly paced path) and then reports the clip's end. Main thread only.
//
//     animator.objectToApplyRootMotionTo = &entity;
//     auto clip = animator.PlayAnimationWithScalingRootMotion(approach, 0.0f, target);
//     clip->Events.OnAnimationEnd = [] { ... };

#include "engine/AnimationClip.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Quaternion.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/Vector3.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

namespace Ruvadi::Animation
{

class ScaledRootMotAnimComponent : public Engine::Component
{
public:
    struct TargetPose
    {
        Engine::Vector3 Position;
        Engine::Quaternion Rotation;
        Engine::Vector3 Scale{1.0f, 1.0f, 1.0f};
    };
    struct ClipData
    {
        struct ClipEvents
        {
            std::function<void()> OnAnimationEnd;
        };
        std::shared_ptr<const Engine::AnimationClip> Clip;
        ClipEvents Events;
    };

    // The object the clip's root motion moves; borrowed from the scene.
    Engine::GameObject* objectToApplyRootMotionTo = nullptr;

    std::shared_ptr<ClipData> PlayAnimationWithScalingRootMotion(std::shared_ptr<const Engine::AnimationClip> clip,
                                                                 float /*blendDuration*/, const TargetPose& target)
    {
        m_clip = std::make_shared<ClipData>();
        m_clip->Clip = std::move(clip);
        m_target = target;
        m_elapsed = 0.0f;
        m_length = m_clip->Clip != nullptr ? m_clip->Clip->Length() : 0.0f;
        if (objectToApplyRootMotionTo != nullptr)
            m_start = objectToApplyRootMotionTo->GetTransform().Position();
        return m_clip;
    }

    void SetRootMotionActive(bool active) { m_rootMotion = active; }
    [[nodiscard]] bool RootMotionActive() const { return m_rootMotion; }
    [[nodiscard]] bool IsPlaying() const { return m_clip != nullptr; }

protected:
    void Update() override
    {
        if (m_clip == nullptr)
            return;
        m_elapsed += GetRuntime().DeltaTime();
        const float t = m_length > 0.0f ? std::clamp(m_elapsed / m_length, 0.0f, 1.0f) : 1.0f;
        if (m_rootMotion && objectToApplyRootMotionTo != nullptr)
        {
            Engine::Transform& moved = objectToApplyRootMotionTo->GetTransform();
            moved.SetPositionAndRotation(m_start + (m_target.Position - m_start) * t, m_target.Rotation);
        }
        if (t >= 1.0f)
        {
            const std::shared_ptr<ClipData> ended = std::move(m_clip);
            if (ended->Events.OnAnimationEnd)
                ended->Events.OnAnimationEnd();
        }
    }

private:
    std::shared_ptr<ClipData> m_clip;
    TargetPose m_target;
    Engine::Vector3 m_start;
    float m_elapsed = 0.0f;
    float m_length = 0.0f;
    bool m_rootMotion = true;
};

} // namespace Ruvadi::Animation
