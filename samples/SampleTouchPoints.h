#pragma once
// Where a sample's built-in script touches, read off its screen once the canvas is laid out: a point of a node's
// rect (the fraction of the rect across and up) and lengths in the canvas's units, turned into screen pixels by the
// canvas's scale. A script built from them reaches the same controls on every screen (--screen), as a finger
// would; a script read from --input FILE stays in the file's own pixels. Main thread.
//
//     const SampleTouchPoints points(*canvas);
//     const auto ok = points.At("OkButton");                 // none: no such node, or not laid out yet
//     script.Tap(30, *ok).Drag(60, 0, *ok, *ok + points.Pixels({-200, 0}), 10);

#include "engine/Vector2.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace Ruvadi::Engine
{
class GameObject;
class InputScript;
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::App
{

// The frame in which the samples read their own scripts off the laid-out screen: their first steps come later.
inline constexpr std::int64_t kBuiltInScriptFrame = 5;

class SampleTouchPoints
{
public:
    // canvas: the object with the sample's Canvas; the paths below start at it.
    explicit SampleTouchPoints(const Engine::GameObject& canvas) : m_canvas(canvas) {}

    // The screen point at `fraction` of the rect of the node at `path` (0 to 1 from its left and from its bottom);
    // none when there is no such node or its rect has no area yet.
    [[nodiscard]] std::optional<Engine::Vector2> At(std::string_view path,
                                                    Engine::Vector2 fraction = {0.5f, 0.5f}) const;
    // A length or a move in the canvas's units, in screen pixels.
    [[nodiscard]] float Pixels(float canvasUnits) const;
    [[nodiscard]] Engine::Vector2 Pixels(Engine::Vector2 canvasUnits) const;

private:
    const Engine::GameObject& m_canvas;
};

// Plays the script that build() makes from the laid-out screen, once, in frame `buildFrame` (its steps then start
// in the frame after at the earliest). build gives none when a control it touches is missing: the error is
// logged in `log` and nothing is played.
void PlayBuiltInScriptAt(Engine::Runtime& runtime, std::int64_t buildFrame,
                         std::function<std::optional<Engine::InputScript>()> build, const Core::LogGroup& log);

} // namespace Ruvadi::App
