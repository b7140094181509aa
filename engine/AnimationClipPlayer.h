#pragma once
// Plays keyed animation clips (AnimationClip's curves) on its object, sampled every frame on the game clock (the
// runtime's scaled frame time, so a paused or slowed game slows the clip too). One clip plays at a time; Play
// starts the new one from its beginning, and with a fade time blends from the pose it had over that time. A clip
// that does not loop holds its last pose. Main thread only.
//
//     auto& player = cameraObject.AddComponent<AnimationClipPlayer>();
//     player.Play(clip);               // from the next frame, or Sample() now

#include "engine/Component.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"

#include <memory>

namespace Ruvadi::Engine
{

class AnimationClip;

class AnimationClipPlayer final : public Component
{
public:
    // A handle of one playing clip: the same value until the next Play.
    struct ClipHandle
    {
        int Id = 0;
        [[nodiscard]] bool IsValid() const { return Id != 0; }
    };

    ClipHandle Play(std::shared_ptr<const AnimationClip> clip, float fadeTime = 0.0f);
    void Stop();

    // Advances the playing clip by deltaTime seconds and samples it.
    void Advance(float deltaTime);
    // Samples the playing clip at its current time without advancing.
    void Sample();

    [[nodiscard]] const AnimationClip* Playing() const { return m_clip.get(); }
    [[nodiscard]] float Time() const { return m_time; }
    [[nodiscard]] bool IsPlaying() const { return m_clip != nullptr; }
    // Whether the clip (not looping) has reached its end.
    [[nodiscard]] bool IsFinished() const;

protected:
    void Update() override;

private:
    std::shared_ptr<const AnimationClip> m_clip;
    float m_time = 0.0f;
    float m_fadeTime = 0.0f;
    Vector3 m_fadeFromPosition;
    Quaternion m_fadeFromRotation;
    Vector3 m_fadeFromScale{1.0f, 1.0f, 1.0f};
    int m_nextId = 1;
    int m_handle = 0;
};

} // namespace Ruvadi::Engine
