#pragma once
// A runtime on a manual clock with an animated model (an object with an animator) and clips of set lengths, for
// the playback library's tests.

#include "animation/playback/SimpleAnimationComponent.h"
#include "engine/AnimationClip.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/tween/Animator.h"
#include "engine/tween/RuntimeTweens.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Ruvadi::Animation::Playback::Testing
{

class PlaybackTest : public testing::Test
{
protected:
    PlaybackTest()
        : Clock(std::make_shared<Engine::ManualClock>()),
          Runtime(std::make_unique<Engine::Runtime>(Clock, Engine::AppInfo{}, Engine::DeviceInfo{}))
    {
        // The first frame has no length: it is spent here.
        Runtime->Tick();
    }

    void Frame(double seconds = 0.1)
    {
        Clock->Advance(seconds);
        Runtime->Tick();
    }
    void Run(double seconds, double step = 0.1)
    {
        for (double left = seconds; left > step * 0.5; left -= step)
            Frame(step);
    }

    [[nodiscard]] static ClipPtr Clip(std::string name, float length, bool loop = false)
    {
        auto clip = std::make_shared<Engine::AnimationClip>(std::move(name), length);
        if (loop)
            clip->WrapMode = Engine::ClipWrapMode::Loop;
        return clip;
    }
    // An object named name with an animator, and the component T added to it.
    template <typename T = SimpleAnimationComponent> T& Model(const std::string& name = "Hero")
    {
        auto& object = Runtime->CreateObject(name);
        object.AddComponent<Engine::Animator>();
        return object.AddComponent<T>();
    }
    [[nodiscard]] int ActiveTweens() const
    {
        return Runtime->Extension<Engine::RuntimeTweens>().Library().ActiveTweens();
    }

    std::shared_ptr<Engine::ManualClock> Clock;
    std::unique_ptr<Engine::Runtime> Runtime;
};

} // namespace Ruvadi::Animation::Playback::Testing
