/*
 * Loads two layouts, instantiates the canvas, adds one box per table line and then ticks an engine
 * runtime on a hand-driven clock for the asked number of frames. After the third tick the first
 * box also gets its tail, because that step measures rectangles which must be laid out by then.
 * The exit code comes from the set-up when the canvas cannot be made, otherwise from the
 * screenshot.
 */
#include "samples/DialogueSample.h"

#include "app/common/AppLog.h"
#include "app/common/AppScreenshot.h"
#include "cinematics/ui/DialogBoxCanvas.h"
#include "cinematics/ui/DialogBoxUIControl.h"
#include "engine/AppInfo.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "samples/SampleBackdrop.h"

#include <memory>
#include <string>

namespace Ruvadi::App
{

int DialogueSample::Run(const AppOptions& options)
{
    auto clock = std::make_shared<Engine::ManualClock>();
    Engine::AppInfo app;
    app.FirstScene.clear(); // the engine alone: no boot scene
    app.ContentPath = Engine::ContentBesideExecutable();
    Engine::Runtime runtime(clock, app, Engine::DeviceInfo{});
    ApplyScreenOption(runtime, options);
    Engine::Renderer::Attach(runtime);
    AppScreenshot screenshot(runtime, options);

    AddSampleBackdrop(runtime);

    std::string error;
    const auto canvasTemplate = Engine::LayoutContent::Load(runtime, "ui/cinematics/DialogBoxCanvas.layout", &error);
    // The box is loaded only after the canvas document, so error still tells of the first failure.
    const auto box = canvasTemplate != nullptr
                         ? Engine::LayoutContent::Load(runtime, "ui/cinematics/DialogBox.layout", &error)
                         : nullptr;
    auto* canvas =
        box != nullptr ? Cinematics::UI::DialogBoxCanvas::Attach(canvasTemplate->Instantiate(runtime)) : nullptr;
    // One null test covers both loads and the Attach, as a null template leads to a null canvas.
    // When none of them filled error, the log uses its fixed text.
    if (canvas == nullptr)
    {
        AppLog().Error("dialogue-sample: {0}", error.empty() ? std::string("the canvas does not build") : error);
        return 2;
    }
    struct Line
    {
        const char* Speaker;
        const char* Text;
        Cinematics::UI::DialogHorizontalAlignment Alignment;
    };
    const Line lines[] = {
        {"Mirel", "The portal is closing. If we want to reach the vault we have to move now.",
         Cinematics::UI::DialogHorizontalAlignment::Left},
        {"Torrin", "Then we run. Stay close and keep your eyes on the gate.",
         Cinematics::UI::DialogHorizontalAlignment::Right},
        {"", "A line without a speaker sits in its box alone.", Cinematics::UI::DialogHorizontalAlignment::Left},
    };
    Cinematics::UI::DialogBoxUIControl* first = nullptr;
    int boxes = 0;
    for (const Line& line : lines)
        if (auto* added = canvas->AddChild(*box))
        {
            added->SetSpeaker(line.Speaker);
            added->SetText(line.Text);
            (void)added->SetHorizontalAlignment(line.Alignment);
            // Keeps the first box that was really added. A line whose AddChild gives null is
            // skipped, so the count can be below three.
            first = first != nullptr ? first : added;
            ++boxes;
        }

    const int frames = static_cast<int>(options.Frames.value_or(kDefaultFrames));
    for (int frame = 0; frame < frames && !runtime.HasQuit(); ++frame)
    {
        clock->Advance(options.FrameSeconds);
        runtime.Tick();
        // Frames count from 0, so the tail is set once, after the third tick; with --frames 2 the
        // loop ends before it.
        if (frame != 2 || first == nullptr || first->TailRect() == nullptr)
            continue;
        // Once laid out: the first speaker stands below its box, a little left of its middle, facing right.
        first->SetUseDialogBoxTail(true);
        Engine::RectTransform* tail = first->TailRect();
        const auto* panel = Engine::RectTransform::Of(tail->Owner().GetTransform().Parent()->Owner());
        const auto zero = Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*panel, {0, 0}, nullptr);
        const auto unit = Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*panel, {1, 1}, nullptr);
        // The local positions of screen points (0,0) and (1,1) give the offset and the scale of
        // each axis. Equal values would make the divisions below divide by zero, so the tail is
        // then left as it is.
        if (zero && unit && unit->x != zero->x && unit->y != zero->y)
        {
            // Solves local = zero + screen * (unit - zero) for the screen coordinate. With a width
            // of 400, zero.x = -200 and unit.x = -199.5, the target is local x 140 and the result
            // is (140 + 200) / 0.5 = 680 pixels.
            const float x = (panel->GetRect().width * 0.35f - zero->x) / (unit->x - zero->x);
            // The target lies one panel height below the panel's local origin, hence the minus
            // sign.
            const float y = (-panel->GetRect().height - zero->y) / (unit->y - zero->y);
            first->SetTailPosition({x, y, 0.0f}, {1.0f, 0.0f, 0.0f}, nullptr);
        }
    }
    AppLog().Info("dialogue-sample: {0} boxes, {1} rebuilds", boxes, canvas->Rebuilds());
    return screenshot.Finish() ? 0 : 1;
}

} // namespace Ruvadi::App
