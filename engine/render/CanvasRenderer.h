#pragma once
// Draws one canvas into a surface: its graphics in hierarchy order with the meshes the canvas update built, each
// in its drawn colour (vertex colours times the renderer colour), textured by its sprite, raw texture or glyph
// pages, limited by its rectangular clip (as the scissor) and by the graphic masks above it (as coverage). Nested
// canvases that sort on their own are left to their own pass. Reads the UI and changes nothing in it. Main thread
// only (its banded pass hands rows to the renderer's band workers and returns when they are done).

#include "engine/Vector3.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RenderDiagnostics.h"

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <unordered_set>
#include <vector>

namespace Ruvadi::Engine
{

class Canvas;
class FontRegistry;
class FreeTypeFace;
class GameObject;
class Graphic;
struct Matrix4x4;
class RasterBands;
class Text;
class UiDump;

// A world point to the target: x and y in target pixels (y down from the top row), z depth from 0 (near) to 1.
using WorldToTarget = std::function<Vector3(Vector3)>;

class CanvasRenderer
{
public:
    // Glyphs are rasterised at most this many pixels high; a larger text is drawn from glyphs of this size, scaled.
    static constexpr float kMaxGlyphPixels = 256.0f;

    // bands: the workers the banded pass deals its bands out to (none, or one thread: all on the calling thread); the
    // picture and the figures are the same either way.
    CanvasRenderer(RenderSurface& surface, WorldToTarget project, RenderDiagnostics& diagnostics,
                   const FontRegistry* fonts, RasterBands* bands = nullptr);

    // True for a canvas that is drawn in a pass of its own: a root canvas, or a nested one that overrides sorting.
    [[nodiscard]] static bool SortsOnItsOwn(const Canvas& canvas);
    void DrawCanvas(const Canvas& canvas);
    // Adds an entry for each graphic drawn from now on to the dump (null: none); see UiDump.
    void Record(UiDump* dump) { m_dump = dump; }
    [[nodiscard]] const RasterStats& Stats() const { return m_stats; }

    // Rows a band of the banded pass holds: its pixels stay in the processor's cache while every draw that reaches
    // it is drawn over them.
    static constexpr int kBandRows = 64;

private:
    // A draw of a canvas kept for the banded pass: its vertices (a range of m_vertices), indices and state, the
    // pixels its vertices can reach, and the graphic whose figures it adds to (an index into m_pending).
    struct Deferred
    {
        std::size_t First = 0;
        std::size_t Count = 0;
        std::span<const int> Indices;
        DrawState State;
        PixelRect Reach;
        std::size_t Figures = 0;
    };
    // A graphic's figures, counted and reported in drawing order once its canvas is drawn.
    struct Pending
    {
        const Graphic* Of = nullptr;
        RasterStats Stats;
        bool Clamped = false; // its glyphs were drawn scaled
    };

    // Draws now (recording a dump, whose entries read what is drawn so far) or keeps the draw for the banded pass;
    // what it drew, or nothing yet for a kept draw.
    RasterStats Draw(std::span<const RasterVertex> vertices, std::span<const int> indices, const DrawState& state);
    // The banded pass: the kept draws in their order, one band of rows at a time (each row is drawn over in the same
    // order as by drawing each draw whole, so it gets the same bytes), the bands on the workers at once, then the
    // figures of each graphic.
    void DrawBands();
    void DrawTree(const GameObject& object, const CoverageMask* mask);
    void DrawGraphic(const Graphic& graphic, const CoverageMask* mask);
    void DrawText(const Text& text, const DrawState& state, const std::vector<RasterVertex>& mesh);
    // The underline and strikethrough of one shaped run (glyphs begin to end) of one copy of the text's mesh.
    [[nodiscard]] RasterStats DrawStrokes(std::size_t begin, std::size_t end, std::size_t copyStart,
                                          const FreeTypeFace& face, float pixelsPerUnit, const DrawState& base,
                                          const Text& text, const Matrix4x4& toWorld);
    [[nodiscard]] std::optional<PixelRect> Scissor(const Graphic& graphic) const;
    [[nodiscard]] std::vector<RasterVertex> Project(const Graphic& graphic) const;
    void Count(const Graphic& graphic, const RasterStats& stats);
    void RecordGraphic(const Graphic& graphic, const std::vector<RasterVertex>& vertices,
                       const std::optional<PixelRect>& scissor);

    RenderSurface& m_surface;
    WorldToTarget m_project;
    RenderDiagnostics& m_diagnostics;
    const FontRegistry* m_fonts;
    RasterBands* m_bands;
    RasterStats m_stats;
    std::vector<std::unique_ptr<CoverageMask>> m_masks; // the masks of the current walk, outermost first
    UiDump* m_dump = nullptr;
    std::unordered_set<const Graphic*> m_tapTargets; // while recording: the target graphics of the canvas's controls
    bool m_banded = false;                           // while drawing a canvas without a dump
    std::vector<RasterVertex> m_vertices;
    std::vector<Deferred> m_draws;
    std::vector<Pending> m_pending;
};

} // namespace Ruvadi::Engine
