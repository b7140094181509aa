/*
 * Adding the component turns the animator's root motion off; disabling or removing it brings the
 * earlier setting back. One object is taken through add, disable, enable and destroy in that
 * order.
 */
#include "cinematics/api/RootMotionCancel.h"

#include "engine/ManualClock.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <memory>

namespace Ruvadi::Cinematics
{
namespace
{

TEST(RootMotionCancel, SwitchesTheAnimatorsRootMotionOffWhileItIsThere)
{
    Engine::Runtime runtime(std::make_shared<Engine::ManualClock>(), Engine::AppInfo{}, Engine::DeviceInfo{});
    auto& object = runtime.CreateObject("Hero");
    auto& animator = object.AddComponent<Engine::Animator>();
    // Set to true first, so that a restored value can be told from one left off.
    animator.ApplyRootMotion = true;
    auto& cancel = object.AddComponent<RootMotionCancel>();
    EXPECT_FALSE(animator.ApplyRootMotion);
    cancel.SetEnabled(false);
    EXPECT_TRUE(animator.ApplyRootMotion);
    cancel.SetEnabled(true);
    EXPECT_FALSE(animator.ApplyRootMotion);
    runtime.Destroy(cancel);
    EXPECT_TRUE(animator.ApplyRootMotion);
    // Without an animator it does nothing, and the object's end is quiet.
    runtime.CreateObject("Prop").AddComponent<RootMotionCancel>();
    runtime.Destroy(object);
}

} // namespace
} // namespace Ruvadi::Cinematics
