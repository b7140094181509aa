#pragma once
// The dissolve component of a character model (animation/effects/CharacterTransformVisibility.h), as the folders
// built before the effects library use it: DoTransform dissolves the model out (BecomeInvisible) or in
// (BecomeVisible) over the settings' length with the matching curve, then runs its callback; DoForceVisible and
// DoForceInvisible jump to an end. The folders built before the effects library add it to a model through the
// maker in the locator (ICharacterTransformVisibilityFactory.h). Main thread only.

#include "engine/AnimationCurve.h"
#include "engine/AsyncOperationHandle.h"
#include "engine/Component.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Ruvadi::Engine
{
class GameObject;
} // namespace Ruvadi::Engine

namespace Ruvadi::Animation
{

class CharacterTransformVisibility : public Engine::Component
{
public:
    enum class VisibilityTransition : std::int32_t
    {
        BecomeVisible = 0,
        BecomeInvisible = 1,
    };

    struct CharacterTransformVisibilitySettings
    {
        float materialScrollSpeed = 0.5f;
        VisibilityTransition visibilityTransition = VisibilityTransition::BecomeInvisible;
        float transitionLength = 1.0f; // seconds
        Engine::AnimationCurve transformBecomeVisibleCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
        Engine::AnimationCurve transformBecomeInvisibleCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);

        // The dissolve amount a transition starts from and ends at (0: fully shown, 1: dissolved away).
        [[nodiscard]] float BeginningVisibility() const
        {
            return visibilityTransition == VisibilityTransition::BecomeInvisible ? 0.0f : 1.0f;
        }
        [[nodiscard]] float EndVisibility() const
        {
            return visibilityTransition == VisibilityTransition::BecomeInvisible ? 1.0f : 0.0f;
        }
    };

    // The loads the dissolve needs (its texture); callers wait for them before transforming. Each task completes,
    // failed or not.
    [[nodiscard]] virtual std::vector<Engine::AsyncOperation> InitializeLoadingTasks() = 0;
    // Starts a transition from the settings' beginning to their end; a running one is dropped without its callback.
    // The settings are copied, so a caller may change its own set for the next model.
    void DoTransform(std::function<void()> onDidFinishTransform, const CharacterTransformVisibilitySettings& settings)
    {
        Transform(std::move(onDidFinishTransform), &settings);
    }
    // The same with the settings of the last transition.
    void DoTransform(std::function<void()> onDidFinishTransform)
    {
        Transform(std::move(onDidFinishTransform), nullptr);
    }
    virtual void DoForceVisible() = 0;
    virtual void DoForceInvisible() = 0;

    // 0: fully shown; 1: dissolved away.
    [[nodiscard]] virtual float TransformPct() const = 0;
    [[nodiscard]] virtual bool IsTransforming() const = 0;

protected:
    virtual void Transform(std::function<void()> onDidFinishTransform,
                           const CharacterTransformVisibilitySettings* settings) = 0;
};

} // namespace Ruvadi::Animation
