#pragma once
// What the test scenes' tests share: the UI toolkit's test runtime with a hit-testing canvas over the screen that
// holds one 200 x 200 control at the lower left corner, and scripted input played from the next frame.

#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputState.h"
#include "engine/ui/tests/UiTestScene.h"

#include <cstdint>

namespace Ruvadi::App::Testing
{

class DevScenesUiScene : public Engine::UiTestScene
{
protected:
    // The canvas, with the control at (0, 0) to (200, 200) in screen pixels.
    Engine::Canvas& MakeCanvasWithCornerControl()
    {
        Engine::Canvas& canvas = MakeCanvas();
        canvas.Owner().AddComponent<Engine::GraphicRaycaster>();
        Engine::RectTransform& control = MakeRect("Control", canvas.GetRectTransform());
        (void)control.SetAnchorMin({0, 0});
        (void)control.SetAnchorMax({0, 0});
        (void)control.SetPivot({0, 0});
        (void)control.SetSizeDelta({200, 200});
        control.Owner().AddComponent<Engine::Image>();
        return canvas;
    }
    void Play(Engine::InputScript script) { Runtime->Extension<Engine::InputState>().Play(std::move(script)); }
    [[nodiscard]] std::int64_t Next() const { return Runtime->FrameCount() + 1; }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Frame();
    }
};

} // namespace Ruvadi::App::Testing
