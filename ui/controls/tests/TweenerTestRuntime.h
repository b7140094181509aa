#pragma once
// What the toast and popup tweener tests share: a headless runtime on a manual clock whose frames each move the
// clock by a fixed time, past the first frame (which has no frame time). Test-only.

#include "engine/AppInfo.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/tween/RuntimeTweens.h"

#include <memory>
#include <string>

namespace Ruvadi::UI::Controls::Testing
{

class TweenerTestRuntime
{
public:
    explicit TweenerTestRuntime(double frameSeconds) : m_frameSeconds(frameSeconds) { m_runtime.Tick(); }

    Engine::GameObject& Object(std::string name, float x = 0.0f, float y = 0.0f)
    {
        auto& object = m_runtime.CreateObject(std::move(name));
        object.GetTransform().LocalPosition = {x, y, 0.0f};
        return object;
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            m_clock->Advance(m_frameSeconds);
            m_runtime.Tick();
        }
    }
    [[nodiscard]] Engine::TweenLibrary& Tweens() { return m_runtime.Extension<Engine::RuntimeTweens>().Library(); }
    [[nodiscard]] Engine::Runtime& Runtime() { return m_runtime; }

private:
    double m_frameSeconds;
    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime m_runtime{m_clock, Engine::AppInfo{}, Engine::DeviceInfo{}};
};

} // namespace Ruvadi::UI::Controls::Testing
