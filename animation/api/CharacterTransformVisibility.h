#pragma once
// The dissolve component of a character model: DoTransform animates the model from visible to invisible
// (BecomeInvisible) or back (BecomeVisible) over the settings' length with the matching curve, then runs its
// callback; DoForceVisible and DoForceInvisible jump to an end. Declared here for the map's avatars; the animation
// library gives it its shader. This stand-in keeps the dissolve as a value from 0 (gone) to 1 (fully shown),
// stepped each frame on the game clock. Main thread only.
//
//     auto& dissolve = model.AddComponent<CharacterTransformVisibility>();
//     dissolve.DoTransform([] { ... }, settings);

#include "engine/AnimationCurve.h"
#include "engine/AsyncOperationHandle.h"
#include "engine/Component.h"
#include "engine/Runtime.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace Ruvadi::Animation
{

class CharacterTransformVisibility : public Engine::Component
{
public:
    enum class VisibilityTransition
    {
        BecomeVisible = 0,
        BecomeInvisible = 1,
    };

    struct CharacterTransformVisibilitySettings
    {
        float materialScrollSpeed = 0.0f;
        VisibilityTransition visibilityTransition = VisibilityTransition::BecomeVisible;
        float transitionLength = 0.5f; // seconds
        Engine::AnimationCurve transformBecomeVisibleCurve = Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
        Engine::AnimationCurve transformBecomeInvisibleCurve = Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    };

    // The loads of the dissolve's textures; this stand-in has none to wait for.
    [[nodiscard]] std::vector<Engine::AsyncOperation> InitializeLoadingTasks()
    {
        Engine::AsyncOperation ready;
        ready.Complete(nullptr);
        return {ready};
    }

    // The settings are copied, so a caller may change its own set for the next model.
    void DoTransform(std::function<void()> onDidFinishTransform, const CharacterTransformVisibilitySettings& settings)
    {
        m_settings = settings;
        m_onDone = std::move(onDidFinishTransform);
        m_elapsed = 0.0f;
        m_running = true;
        Step(0.0f);
    }
    void DoForceVisible() { Stop(1.0f); }
    void DoForceInvisible() { Stop(0.0f); }

    // 0: dissolved away; 1: fully shown.
    [[nodiscard]] float Visibility() const { return m_visibility; }
    [[nodiscard]] bool IsTransforming() const { return m_running; }

protected:
    void Update() override
    {
        if (m_running)
            Step(GetRuntime().DeltaTime());
    }

private:
    void Step(float deltaTime)
    {
        m_elapsed += deltaTime;
        const float length = m_settings.transitionLength;
        const float t = length > 0.0f ? std::clamp(m_elapsed / length, 0.0f, 1.0f) : 1.0f;
        const bool visible = m_settings.visibilityTransition == VisibilityTransition::BecomeVisible;
        const float eased =
            (visible ? m_settings.transformBecomeVisibleCurve : m_settings.transformBecomeInvisibleCurve).Evaluate(t);
        m_visibility = visible ? eased : 1.0f - eased;
        if (t >= 1.0f)
        {
            m_running = false;
            if (auto done = std::move(m_onDone))
                done();
        }
    }
    void Stop(float visibility)
    {
        m_running = false;
        m_onDone = nullptr;
        m_visibility = visibility;
    }

    CharacterTransformVisibilitySettings m_settings;
    std::function<void()> m_onDone;
    float m_elapsed = 0.0f;
    float m_visibility = 1.0f;
    bool m_running = false;
};

} // namespace Ruvadi::Animation
