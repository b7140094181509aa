#include "boot/presentation/RandomOffsetAnimTest.h"

#include "engine/GameObject.h"
#include "engine/RandomSource.h"
#include "engine/Runtime.h"
#include "engine/tween/Animator.h"

namespace Ruvadi::Boot::Presentation
{

void RandomOffsetAnimTest::Start()
{
    auto* animator = Owner().GetComponent<Engine::Animator>();
    if (animator == nullptr)
        return;
    // The animator enters its first state at its first step, which comes after Start in the frame.
    animator->EnterDefaultState();
    const Engine::AnimatorStateInfo current = animator->GetCurrentAnimatorStateInfo(0);
    const float start = GetRuntime().Extension<Engine::RandomSource>().Range(0.0f, 1.0f);
    animator->Play(current.FullPathHash, -1, start);
}

} // namespace Ruvadi::Boot::Presentation
