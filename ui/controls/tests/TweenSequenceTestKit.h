#pragma once
// A scene for the tween sequences: a runtime on a manual clock whose tween stage runs the runtime's tween library,
// frames of a given length, and a finish counter to hand to Play.

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "ui/framework/tests/ControlTestKit.h"

#include <string>

namespace Ruvadi::UI::Controls::Tweens::Testing
{

class SequenceScene
{
public:
    // One runtime frame of the given length.
    void Frame(double seconds)
    {
        m_scene.Clock().Advance(seconds);
        m_scene.Runtime().Tick();
    }
    // What is made or played outside a frame first moves in the frame after the next one: this is that next one,
    // of no length, so that the frames after it sample from the start.
    void Settle() { Frame(0.0); }
    void Frames(int count, double seconds)
    {
        for (int i = 0; i < count; ++i)
            Frame(seconds);
    }
    Engine::GameObject& Object(std::string name, Engine::GameObject* parent = nullptr)
    {
        return m_scene.Object(std::move(name), parent);
    }
    [[nodiscard]] Engine::Runtime& Runtime() { return m_scene.Runtime(); }

    // A finish callback that counts its calls.
    [[nodiscard]] auto Counter()
    {
        return [this]
        {
            ++Finished;
        };
    }
    int Finished = 0;

private:
    Framework::Testing::ControlScene m_scene;
};

} // namespace Ruvadi::UI::Controls::Tweens::Testing
