/*
 * Builds a scrolling list of buttons, feeds it touch input and logs how it was laid out, clicked
 * and scrolled. Run loads any input file first, then makes the runtime and the screen, and ticks a
 * bounded number of frames. The built-in script aims at laid-out objects, so it is made by a
 * callback during the run, while a loaded script is handed over before the first tick. Clicks are
 * logged by the rows' own listeners, and the list returned by BuildScreen gives the final scroll
 * position.
 */
#include "samples/UiSample.h"

#include "app/common/AppScreenshot.h"
#include "app/common/CameraImageFile.h"
#include "app/common/InputScriptFile.h"
#include "core/Format.h"
#include "core/LogGroup.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputState.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "standin/UiBuild.h"

#include <iomanip>
#include <memory>
#include <sstream>

namespace Ruvadi::App
{
namespace
{

using namespace Engine;

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("app.ui_sample", Core::LogLevel::Info);
    return s_log;
}

// With 80-unit rows, 10-unit gaps and 10 units of padding at each end, the content is 40 * 80 + 39
// * 10 + 20 = 3610 canvas units high, far more than the view, so the list can scroll.
constexpr int kRows = 40;

std::string Fixed(float value, int decimals)
{
    // Keeps trailing zeros, so log lines have a steady form: 2 with three decimals gives "2.000".
    std::ostringstream out;
    out << std::fixed << std::setprecision(decimals) << value;
    return out.str();
}

// The sample screen; returns the list.
ScrollRect& BuildScreen(Runtime& runtime)
{
    RectTransform& canvasRect = UiBuild::MakeRect(runtime, "Canvas", nullptr);
    auto& canvas = canvasRect.Owner().AddComponent<Canvas>();
    canvas.SetSortingOrder(1000);
    auto& scaler = canvasRect.Owner().AddComponent<CanvasScaler>();
    // Sizes on this screen are in canvas units of a 540 x 1170 layout. A 1080 x 2340 screen gives
    // a scale of 2.
    scaler.SetScaleMode(ScaleMode::ScaleWithScreenSize);
    (void)scaler.SetReferenceResolution({540, 1170});
    canvasRect.Owner().AddComponent<GraphicRaycaster>();

    RectTransform& background = UiBuild::MakeRect(runtime, "Background", &canvasRect);
    UiBuild::Stretch(background);
    (void)background.Owner().AddComponent<Image>().SetColor(UiBuild::FromBytes(240, 240, 240));

    RectTransform& title = UiBuild::MakeRect(runtime, "Title", &canvasRect);
    (void)title.SetAnchors({0, 1}, {1, 1});
    (void)title.SetPivot({0.5f, 1});
    (void)title.SetSizeDelta({0, 100});
    (void)title.SetAnchoredPosition({0, 0});
    UiBuild::AddText(title, "UI sample", 40, UiBuild::FromBytes(32, 32, 32), TextAnchor::MiddleCenter);

    RectTransform& view = UiBuild::MakeRect(runtime, "Scroll View", &canvasRect);
    // The insets leave 500 x 970 units on a 540 x 1170 canvas. The 100 at the top matches the
    // title's height, so the two do not overlap.
    UiBuild::Stretch(view, {20, 100}, {-20, -100});
    // Clips the rows that lie outside the view.
    view.Owner().AddComponent<RectMask2D>();
    auto& list = view.Owner().AddComponent<ScrollRect>();
    list.SetHorizontal(false);
    list.SetVertical(true);
    list.SetMovementType(ScrollRect::MovementType::Clamped);
    list.SetInertia(true);

    // Pinned to the view's top edge with its pivot there, so the content grows downwards. Its
    // height starts at 0 and comes from the size fitter.
    RectTransform& content = UiBuild::MakeRect(runtime, "Content", &view);
    (void)content.SetAnchors({0, 1}, {1, 1});
    (void)content.SetPivot({0.5f, 1});
    (void)content.SetSizeDelta({0, 0});
    (void)content.SetAnchoredPosition({0, 0});
    auto& group = content.Owner().AddComponent<VerticalLayoutGroup>();
    (void)group.SetPadding({10, 10, 10, 10});
    (void)group.SetSpacing(10);
    group.SetChildControlWidth(true);
    // The group takes each row's height from its LayoutElement. With force-expand off for height,
    // rows stay at 80 units and are not stretched to fill spare space.
    group.SetChildControlHeight(true);
    group.SetChildForceExpandWidth(true);
    group.SetChildForceExpandHeight(false);
    content.Owner().AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    list.SetContent(&content);

    for (int i = 0; i < kRows; ++i)
    {
        const std::string name = "Row " + std::to_string(i);
        RectTransform& row = UiBuild::MakeRect(runtime, name, &content);
        auto& image = row.Owner().AddComponent<Image>();
        (void)image.SetColor(i % 2 == 0 ? UiBuild::FromBytes(51, 102, 204) : UiBuild::FromBytes(204, 102, 51));
        (void)row.Owner().AddComponent<LayoutElement>().SetPreferredHeight(80);
        auto& button = row.Owner().AddComponent<Button>();
        button.SetTargetGraphic(&image);
        // A local copy: the change reaches the button only through SetColors.
        ColorBlock colors = button.Colors();
        colors.NormalColor = Color::White();
        button.SetColors(colors);
        // The name is captured by value because the string ends with this loop pass, while the
        // listener stays with the button. The runtime is captured by reference and must outlive
        // the clicks.
        button.OnClick().AddListener([&runtime, name]
                                     { Log().Info("ui-sample: frame {0} clicked {1}", runtime.FrameCount(), name); });
        RectTransform& label = UiBuild::MakeRect(runtime, "Label", &row);
        UiBuild::Stretch(label, {20, 0}, {0, 0});
        UiBuild::AddText(label, name, 32, Color::White(), TextAnchor::MiddleLeft);
    }
    return list;
}

} // namespace

std::optional<InputScript> UiSample::BuiltInScript(const SampleTouchPoints& points)
{
    const auto row = points.At("Scroll View/Content/Row 7");
    const auto list = points.At("Scroll View", {0.5f, 0.41237113f});
    // Without both points there is no script at all, rather than one that plays in part.
    if (!row || !list)
        return std::nullopt;
    InputScript script;
    // This tap comes before the drag. Row 7 starts 10 + 7 * 90 = 640 units down the content,
    // inside a view 970 units high, so it can be hit unscrolled.
    script.Tap(10, *row);
    // The list pushed up 25 canvas units a frame.
    script.Down(30, 0, *list);
    // Each offset is measured from the press point, not from the previous frame: 25 units at frame
    // 31, 300 at frame 42. Pixels turns them into screen distances, so the drag covers the same
    // part of the list at any canvas scale.
    for (int frame = 31; frame <= 42; ++frame)
        script.Move(frame, 0, *list + points.Pixels({0.0f, 25.0f * static_cast<float>(frame - 30)}));
    // The list has inertia and may coast after the release; 57 frames pass before the next tap.
    script.Up(43, 0);
    // Where Row 7 was, once the list has moved.
    script.Tap(100, *row);
    return script;
}

int UiSample::Run(const AppOptions& options)
{
    // Loaded before any engine object exists, so a bad input file ends the run early. Code 2 means
    // an input could not be loaded; code 1 is kept for a failed picture.
    auto loaded = LoadInputScriptOrLog(options.InputFile, InputScript(), Log());
    if (!loaded)
        return 2;
    InputScript script = std::move(*loaded);
    auto clock = std::make_shared<ManualClock>();
    AppInfo app;
    app.FirstScene.clear(); // the engine alone: no boot scene
    Runtime runtime(clock, app, DeviceInfo{});
    ApplyScreenOption(runtime, options);
    Renderer::Attach(runtime);
    AppScreenshot screenshot(runtime, options);
    if (!options.CameraImage.empty())
        if (const auto fed = FeedCameraImage(runtime, options.CameraImage); !fed)
        {
            Log().Error("{0}", fed.Error().Message);
            return 2;
        }
    ScrollRect& list = BuildScreen(runtime);
    // The script needs real positions, which exist only after a canvas update, so the canvas is
    // looked up when the callback runs. If it is not found, the callback yields no script.
    if (options.InputFile.empty())
        PlayBuiltInScriptAt(
            runtime, kBuiltInScriptFrame,
            [&runtime]() -> std::optional<InputScript>
            {
                const GameObject* canvas = runtime.Find("Canvas");
                return canvas != nullptr ? BuiltInScript(SampleTouchPoints(*canvas)) : std::nullopt;
            },
            Log());
    else
        runtime.Extension<InputState>().Play(std::move(script));

    const std::int64_t frames = options.Frames.value_or(kDefaultFrames);
    for (std::int64_t frame = 0; frame < frames && !runtime.HasQuit(); ++frame)
    {
        clock->Advance(options.FrameSeconds);
        runtime.Tick();
        // The layout is reported once, after the first tick; later frames only advance the run.
        if (frame != 0)
            continue;
        // After the first canvas update: the scaled canvas and a laid-out row, in screen pixels.
        const Canvas& canvas = *runtime.Find("Canvas")->GetComponent<Canvas>();
        // This size is in canvas units, unlike the row's corners below: a 1080 x 2340 screen at
        // scale 2 prints 540.0x1170.0.
        const Rect size = runtime.Find("Canvas")->GetComponent<RectTransform>()->GetRect();
        Log().Info("ui-sample: canvas scale {0} size {1}x{2}", Fixed(canvas.ScaleFactor(), 3), Fixed(size.width, 1),
                   Fixed(size.height, 1));
        if (GameObject* row = runtime.Find("Row 7"))
        {
            // Corners 0 and 2 are diagonal opposites, so these two points describe the whole
            // rectangle.
            const auto corners = row->GetComponent<RectTransform>()->GetWorldCorners();
            Log().Info("ui-sample: Row 7 rect ({0}, {1})-({2}, {3})", Fixed(corners[0].x, 1), Fixed(corners[0].y, 1),
                       Fixed(corners[2].x, 1), Fixed(corners[2].y, 1));
        }
    }
    // The position is 1 at the top and 0 at the bottom. On a 1170-unit canvas the list can travel
    // 3610 - 970 = 2640 units, so a scroll of 300 would print 0.886.
    Log().Info("ui-sample: list position {0}", Fixed(list.VerticalNormalizedPosition(), 3));
    return screenshot.Finish() ? 0 : 1;
}

} // namespace Ruvadi::App
