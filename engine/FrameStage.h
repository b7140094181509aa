#pragma once
// The steps of a frame that libraries above the engine fill: the UI toolkit's input, event and canvas steps, the
// tween and animation steps and the renderer's. Runtime::Tick runs each at its fixed place (docs/EngineUI.md).

#include <cstdint>

namespace Ruvadi::Engine
{

// Names one added step, for its removal (Runtime::AddFrameStage).
using FrameStageId = std::uint64_t;

enum class FrameStage
{
    Input,        // after the clock: the scripted input of the frame becomes the current input state
    UiEvents,     // after Start: pointer, drag, scroll, text and finger events
    Routines,     // after Update: routines waiting for the next frame, seconds, a condition or an operation
    Tween,        // after the routines
    Animation,    // after the tween step
    CanvasUpdate, // after LateUpdate and deferred destruction: layout and graphic rebuilds, will-render
    Render,       // cameras with a target texture, render requests, screenshots
    EndOfFrame,   // routines waiting for the end of the frame
};

} // namespace Ruvadi::Engine
