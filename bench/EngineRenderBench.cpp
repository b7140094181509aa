// The renderer's hot paths, each against the plainest work on the same pixels: a full-HD canvas of 500 elements (a
// grid of 20 x 25 cells, each an image, every other one with a ten-character text) rasterised into its image against
// a memcpy of 1920 x 1080 x 4 bytes (goal: under 25 ms a frame on one core); one full-screen opaque textured image
// against the same memcpy (goal: under 8 times it; FullScreenTexturedImagePaired reports the ratio); 2,000 characters
// shaped and drawn the first time against drawing them again from the caches; an orthographic 1024 x 1024 view of a
// 100,000-triangle mesh against filling the same pixels with one colour (goal: under 40 ms).

#include "bench/FrameCopy.h"
#include "bench/TakingTurns.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/Texture2D.h"
#include "engine/render/CanvasRenderer.h"
#include "engine/render/DefaultFonts.h"
#include "engine/render/FreeTypeFace.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace Ruvadi::Engine;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// Takes a default AppInfo and empties FirstScene, so the Runtime is given no scene name and the
// canvas and its children come from the code below.
AppInfo NoFirstScene()
{
    AppInfo app;
    app.FirstScene.clear();
    return app;
}

// A runtime with one canvas and a clock that moves when Frame is called. Build the objects with
// Place, call Frame once, then ask the Renderer for the screen.
struct Scene
{
    std::shared_ptr<ManualClock> Clock = std::make_shared<ManualClock>();
    // Declared below Clock because its initialiser reads Clock, and members are initialised in the
    // order of their declaration.
    std::unique_ptr<Runtime> Engine = std::make_unique<Runtime>(Clock, NoFirstScene(), DeviceInfo{});
    // Not owned: it points at a component of an object created through Engine, so it must not be
    // used after Engine is gone.
    RectTransform* Root = nullptr;

    explicit Scene(int width = kWidth, int height = kHeight)
    {
        ScreenInfo screen;
        screen.Width = width;
        screen.Height = height;
        (void)Engine->SetScreen(screen);
        (void)DefaultFonts::Install(*Engine);
        GameObject& object = Engine->CreateObject("Canvas");
        Root = &object.AddComponent<RectTransform>();
        object.AddComponent<Canvas>();
    }
    // Adds a child of the canvas. Anchors and pivot all sit at {0, 0}, so x and y are the offset
    // from that corner and w and h are the size itself, with no stretch from the parent.
    RectTransform& Place(const std::string& name, float x, float y, float w, float h)
    {
        GameObject& object = Engine->CreateObject(name);
        object.GetTransform().SetParent(&Root->Owner().GetTransform());
        auto& rect = object.AddComponent<RectTransform>();
        (void)rect.SetAnchors({0, 0}, {0, 0});
        (void)rect.SetPivot({0, 0});
        (void)rect.SetAnchoredPosition({x, y});
        (void)rect.SetSizeDelta({w, h});
        return rect;
    }
    void Frame()
    {
        // The clock is moved before the tick, so the tick sees 1/30 of a second gone by.
        Clock->Advance(1.0 / 30);
        Engine->Tick();
    }
};

void MemcpyScreen(benchmark::State& state)
{
    Ruvadi::Bench::FrameCopy copy(kWidth, kHeight);
    for (auto _ : state)
        copy();
    state.SetBytesProcessed(state.iterations() * copy.Bytes());
}
BENCHMARK(MemcpyScreen);

// The scene is built and ticked once outside the loop, so the time is that of RenderScreen on an
// unchanging canvas, including the release of the returned surface at the end of each pass.
void CanvasGrid(benchmark::State& state)
{
    Scene scene;
    constexpr int kColumns = 20;
    constexpr int kRowsOfCells = 25;
    // 1920 / 20 gives 96 and 1080 / 25 gives 43.2. With the 2 taken off below, a cell is 94 x 41.2
    // and a gap stays between neighbours.
    const float w = static_cast<float>(kWidth) / kColumns;
    const float h = static_cast<float>(kHeight) / kRowsOfCells;
    for (int row = 0; row < kRowsOfCells; ++row)
        for (int column = 0; column < kColumns; ++column)
        {
            const int index = row * kColumns + column;
            RectTransform& cell = scene.Place("Cell" + std::to_string(index), static_cast<float>(column) * w,
                                              static_cast<float>(row) * h, w - 2, h - 2);
            (void)cell.Owner().AddComponent<Image>().SetColor(
                {0.2f + 0.6f * static_cast<float>(column) / kColumns, 0.4f, 0.8f, 1.0f});
            // The row length is even, so labels fall in the same ten columns of each row: 250
            // texts in all.
            if (index % 2 == 0)
            {
                // The label is a sibling of its cell with the same rectangle, not a child of it,
                // and is created after it.
                RectTransform& label = scene.Place("Label" + std::to_string(index), static_cast<float>(column) * w,
                                                   static_cast<float>(row) * h, w - 2, h - 2);
                auto& text = label.Owner().AddComponent<Text>();
                // Adding 100000 and dropping the first digit pads the number to five places: index
                // 42 becomes "100042", then "00042", and the text is "Cell 00042", ten characters
                // like the others.
                text.SetText("Cell " + std::to_string(100000 + index).substr(1));
                (void)text.SetFontSize(16);
            }
        }
    scene.Frame();
    Renderer& renderer = scene.Engine->Extension<Renderer>();
    for (auto _ : state)
    {
        RenderSurface surface = renderer.RenderScreen();
        benchmark::DoNotOptimize(surface);
    }
    // Counts cells, 500 a frame; the labels are not counted as items of their own.
    state.SetItemsProcessed(state.iterations() * kColumns * kRowsOfCells);
}
BENCHMARK(CanvasGrid)->Unit(benchmark::kMillisecond);

// A 256 x 256 opaque texture stretched over the whole screen by a raw image.
struct PictureScene
{
    Scene Screen;
    Texture2D Picture{256, 256};
    PictureScene()
    {
        // Both coordinates run from 0 to 255, so the casts to a byte lose nothing. The alpha of
        // 255 is what makes the picture opaque.
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x)
                Picture.SetPixel(x, y, {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 128, 255});
        // The image is given the address of the member Picture, so a PictureScene has to stay
        // where it was built while it is drawn.
        Screen.Place("Picture", 0, 0, kWidth, kHeight).Owner().AddComponent<RawImage>().SetTexture(&Picture);
        Screen.Frame();
    }
};

void FullScreenTexturedImage(benchmark::State& state)
{
    PictureScene scene;
    Renderer& renderer = scene.Screen.Engine->Extension<Renderer>();
    for (auto _ : state)
    {
        RenderSurface surface = renderer.RenderScreen();
        benchmark::DoNotOptimize(surface);
    }
    // The iteration count stands first, so the product is computed in its 64-bit type. One frame
    // adds 1920 x 1080 x 4 = 8,294,400 bytes.
    state.SetBytesProcessed(state.iterations() * kWidth * kHeight * 4);
}
BENCHMARK(FullScreenTexturedImage)->Unit(benchmark::kMillisecond);

// The same picture and MemcpyScreen's copy in turns: ratio is the picture's time over the copy's (goal: under 8).
void FullScreenTexturedImagePaired(benchmark::State& state)
{
    PictureScene scene;
    Renderer& renderer = scene.Screen.Engine->Extension<Renderer>();
    Ruvadi::Bench::FrameCopy copy(kWidth, kHeight);
    // The same body as the loop of FullScreenTexturedImage; keep the two alike so that their times
    // describe the same work.
    const auto draw = [&renderer]
    {
        RenderSurface surface = renderer.RenderScreen();
        benchmark::DoNotOptimize(surface);
    };
    Ruvadi::Bench::TakeTurns(state, "picture_ms", draw, "memcpy_ms", copy);
}
BENCHMARK(FullScreenTexturedImagePaired)->Unit(benchmark::kMillisecond);

// 2,000 characters in 40 texts of 50, drawn into a 1024 x 1024 surface.
struct TextScene
{
    Scene Screen{1024, 1024};
    TextScene()
    {
        // 48 characters; the two digits added below make 50. The suffix runs from 10 to 49, so its
        // length is constant and no two texts are equal.
        const std::string line = "The quick brown fox jumps over the lazy dog 0123";
        for (int i = 0; i < 40; ++i)
        {
            // Rows are 25 apart and 25 high, so the last starts at 975 and ends at 1000, inside
            // the 1024 surface.
            auto& text = Screen.Place("Text" + std::to_string(i), 0, static_cast<float>(i) * 25.0f, 1024, 25)
                             .Owner()
                             .AddComponent<Text>();
            text.SetText(line + std::to_string(10 + i));
            (void)text.SetFontSize(18);
        }
        Screen.Frame();
    }
};

// Each pass needs its own scene and face, since one draw would fill the caches for the next.
// Building and tearing down the scene happen with the timer paused; looking up the Renderer and
// drawing are timed.
void TextFirstDraw(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        auto scene = std::make_unique<TextScene>();
        // A fresh face: nothing shaped or rasterised yet.
        auto face = FreeTypeFace::FromFile(DefaultFonts::RegularPath()).Face;
        // Set after the TextScene constructor has ticked and before RenderScreen, so the timed
        // call is the first to render the screen with this face.
        scene->Screen.Engine->Extension<FontRegistry>().SetDefault(face);
        state.ResumeTiming();
        RenderSurface surface = scene->Screen.Engine->Extension<Renderer>().RenderScreen();
        benchmark::DoNotOptimize(surface);
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(TextFirstDraw)->Unit(benchmark::kMillisecond);

// One draw before the loop fills the caches. The face's call counters, read after that draw and
// again after the loop, prove that the timed draws did no shaping or rasterising.
void TextCachedDraw(benchmark::State& state)
{
    TextScene scene;
    Renderer& renderer = scene.Screen.Engine->Extension<Renderer>();
    (void)renderer.RenderScreen();
    // A cast to a reference throws std::bad_cast if the default font is of another type, so the
    // run cannot go on without the counters it relies on.
    const auto& face = dynamic_cast<const FreeTypeFace&>(scene.Screen.Engine->Extension<FontRegistry>().Default());
    const std::int64_t shapes = face.ShapeCalls();
    const std::int64_t rasters = face.RasterCalls();
    for (auto _ : state)
    {
        RenderSurface surface = renderer.RenderScreen();
        benchmark::DoNotOptimize(surface);
    }
    // A single extra call in any pass is enough to report an error in place of a valid result.
    if (face.ShapeCalls() != shapes || face.RasterCalls() != rasters)
        state.SkipWithError("the cached draw called the shaper or the rasteriser");
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(TextCachedDraw)->Unit(benchmark::kMillisecond);

// A grid mesh of 100,000 triangles (250 x 200 quads) over a 1024 x 1024 view, as an orthographic camera maps it.
void OrthographicMesh(benchmark::State& state)
{
    constexpr int kSide = 1024;
    constexpr int kQuadsX = 250;
    constexpr int kQuadsY = 200;
    std::vector<RasterVertex> vertices;
    std::vector<std::uint32_t> indices;
    // The bounds are inclusive because 250 x 200 quads need 251 x 201 = 50,451 corners. Each quad
    // covers 4.096 x 5.12 pixels, and the depth is 0.5 throughout.
    for (int y = 0; y <= kQuadsY; ++y)
        for (int x = 0; x <= kQuadsX; ++x)
            vertices.push_back({static_cast<float>(x) * kSide / kQuadsX, static_cast<float>(y) * kSide / kQuadsY, 0.5f,
                                Color{static_cast<float>(x) / kQuadsX, static_cast<float>(y) / kQuadsY, 0.5f, 1}, 0,
                                0});
    for (int y = 0; y < kQuadsY; ++y)
        for (int x = 0; x < kQuadsX; ++x)
        {
            // A row holds kQuadsX + 1 vertices, not kQuadsX: at(3, 2) is 2 x 251 + 3 = 505. It
            // must match the order in which the vertices were pushed.
            const auto at = [](int cx, int cy)
            {
                return static_cast<std::uint32_t>(cy * (kQuadsX + 1) + cx);
            };
            // Two triangles sharing the diagonal from (x + 1, y) to (x, y + 1). Both wind the same
            // way, which matters because back faces are culled: reversing one would make the two
            // differ in facing.
            for (const std::uint32_t i :
                 {at(x, y + 1), at(x, y), at(x + 1, y), at(x + 1, y), at(x + 1, y + 1), at(x, y + 1)})
                indices.push_back(i);
        }
    RenderSurface surface(kSide, kSide);
    DrawState draw;
    draw.DepthTest = true;
    draw.DepthWrite = true;
    draw.Cull = CullMode::Back;
    for (auto _ : state)
    {
        // Part of the timed work. The draw writes depth, so without this the next pass would be
        // tested against the equal depths left by the last one.
        surface.ClearDepth();
        RasterStats stats = Rasterizer::Draw(surface, vertices, indices, draw);
        benchmark::DoNotOptimize(stats);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(indices.size() / 3));
}
BENCHMARK(OrthographicMesh)->Unit(benchmark::kMillisecond);

// The floor for OrthographicMesh: the surface must keep the same 1024 x 1024 size for the two
// times to be comparable.
void FillView(benchmark::State& state)
{
    RenderSurface surface(1024, 1024);
    for (auto _ : state)
    {
        surface.Clear({10, 20, 30, 255});
        // Exposing the pixel pointer and then clobbering memory makes the compiler treat the
        // pixels as read, so it cannot drop the fill.
        benchmark::DoNotOptimize(surface.Pixels().data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(FillView)->Unit(benchmark::kMillisecond);

} // namespace

// Defines main, so it stands outside the unnamed namespace.
BENCHMARK_MAIN();
