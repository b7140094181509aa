#pragma once
// The animation step of a stand-in screen's animators: the app's scenes run no animation step, so a screen whose
// view builds animators in code (the combat screen's buttons, panels and fades, the recommendation switch) carries
// this component on its root, which advances every active animator under it on game time once a frame. It looks
// for them each frame, so rows a list adds later step too. Main thread only.
//
//     screenRoot.AddComponent<AnimatorsStep>();

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/tween/Animator.h"

#include <memory>
#include <vector>

namespace Ruvadi::App
{

class AnimatorsStep final : public Engine::Component
{
public:
    void Update() override
    {
        std::vector<std::weak_ptr<Engine::Animator>> active;
        for (const Engine::Animator* animator :
             Owner().GetComponentsInChildren<Engine::Animator>(Engine::IncludeInactive::No))
            active.push_back(animator->Owner().GetComponentShared<Engine::Animator>());
        // Weak: a state's behaviour or notification may take down another part of the screen while it steps.
        const double seconds = GetRuntime().DeltaTime();
        for (const auto& weak : active)
            if (const auto animator = weak.lock(); animator && animator->IsActiveAndEnabled())
                animator->Advance(seconds);
    }
};

} // namespace Ruvadi::App
