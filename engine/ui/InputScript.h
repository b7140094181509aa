#pragma once
// Scripted input: steps keyed by frame number (the runtime's frame count), in screen pixels (origin bottom left, y
// up), built in code by tests or read from a text file by the app. The grammar (one step a line, the frame first,
// `#` comments) is in docs/EngineUI.md. Touches are fingers 0 to 31; mouse buttons 0 (left), 1 (right), 2 (middle).
//
//     InputScript script;
//     script.Tap(10, {540, 780}).Drag(30, 0, {540, 1000}, {540, 1600}, 12);

#include "engine/Vector2.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{

struct ParsedInputScript;

struct InputStep
{
    enum class Kind
    {
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        MouseMove,
        MouseDown,
        MouseUp,
        Wheel,
        KeyDown,
        KeyUp,
        Type,
    };

    std::int64_t Frame = 0;
    Kind What = Kind::TouchDown;
    int Id = 0;       // finger or mouse button
    Vector2 Position; // touch and mouse steps; the wheel's delta for Wheel
    std::string Text; // key name or typed text
};

class InputScript
{
public:
    static constexpr int kMaxFingers = 32;
    static constexpr std::int64_t kMaxFrame = 1'000'000'000;

    InputScript& Down(std::int64_t frame, int finger, Vector2 position);
    InputScript& Move(std::int64_t frame, int finger, Vector2 position);
    InputScript& Up(std::int64_t frame, int finger);
    InputScript& Cancel(std::int64_t frame, int finger);
    // Down in the frame, up in the next.
    InputScript& Tap(std::int64_t frame, Vector2 position, int finger = 0);
    // Down at from in the frame, then one even move a frame until to after `frames` frames, up in the frame after.
    InputScript& Drag(std::int64_t frame, int finger, Vector2 from, Vector2 to, int frames);
    // Down in the frame, up `frames` frames later.
    InputScript& Hold(std::int64_t frame, int finger, Vector2 position, int frames);
    // Fingers 0 and 1 on a horizontal line through the centre, moving from one distance apart to another.
    InputScript& Pinch(std::int64_t frame, Vector2 centre, float fromDistance, float toDistance, int frames);
    // Fingers 0 and 1 opposite each other at a radius, turning by some degrees (counter-clockwise positive).
    InputScript& Twist(std::int64_t frame, Vector2 centre, float radius, float degrees, int frames);
    InputScript& MouseMove(std::int64_t frame, Vector2 position);
    InputScript& MouseDown(std::int64_t frame, int button);
    InputScript& MouseUp(std::int64_t frame, int button);
    InputScript& Wheel(std::int64_t frame, Vector2 delta);
    InputScript& KeyDown(std::int64_t frame, std::string key);
    InputScript& KeyUp(std::int64_t frame, std::string key);
    // Down in the frame, up in the next.
    InputScript& KeyPress(std::int64_t frame, std::string key);
    InputScript& Type(std::int64_t frame, std::string text);

    // The steps of one frame, in the order they were added.
    [[nodiscard]] std::vector<const InputStep*> StepsAt(std::int64_t frame) const;
    [[nodiscard]] const std::vector<InputStep>& Steps() const { return m_steps; }
    [[nodiscard]] std::int64_t LastFrame() const;

    // A script from the text of a file; a bad line gives no script and the line with the reason.
    [[nodiscard]] static ParsedInputScript Parse(std::string_view text);

private:
    InputScript& Add(InputStep step);

    std::vector<InputStep> m_steps;
};

struct ParsedInputScript
{
    std::optional<InputScript> Script;
    int Line = 0;       // of the first bad line
    std::string Reason; // why it is bad
};

} // namespace Ruvadi::Engine
