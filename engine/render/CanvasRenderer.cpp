#include "engine/render/CanvasRenderer.h"

#include "engine/GameObject.h"
#include "engine/Matrix4x4.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/render/ColorMath.h"
#include "engine/render/FreeTypeFace.h"
#include "engine/render/RasterBands.h"
#include "engine/render/UiDump.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutOrigin.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEffect.h"
#include "engine/ui/UiKinds.h"
#include "engine/ui/Utf.h"

#include <algorithm>
#include <cmath>

namespace Ruvadi::Engine
{
namespace
{

constexpr std::size_t kVerticesPerGlyph = 6; // the text mesh: two triangles per code point (tl, tr, br, br, bl, tl)

using ColorMath::FromBytes;
using ColorMath::Lerp;

// A pixel belongs to a clip when its centre lies inside it.
int CentreEdge(float edge)
{
    return static_cast<int>(std::ceil(std::clamp(edge, -1.0e6f, 1.0e6f) - 0.5f));
}

std::optional<TextureView> TextureOf(const Graphic& graphic)
{
    if (const auto* image = dynamic_cast<const Image*>(&graphic))
    {
        // A placeholder for a missing picture is drawn in its vertex colours alone.
        if (image->GetSprite() != nullptr && image->GetSprite()->Texture() != nullptr && !image->DrawsPlaceholder())
            return TextureView::Of(*image->GetSprite()->Texture());
        return std::nullopt;
    }
    if (const auto* raw = dynamic_cast<const RawImage*>(&graphic))
    {
        if (raw->GetTexture() != nullptr)
            return TextureView::Of(*raw->GetTexture());
        // A camera's live picture: what the camera drew into it in the render step.
        if (raw->GetRenderTexture() != nullptr)
            return TextureView::Of(*raw->GetRenderTexture());
    }
    return std::nullopt;
}

const Mask* ActiveMask(const GameObject& object)
{
    const Mask* mask = object.GetComponent<Mask>();
    return mask != nullptr && mask->IsActive() ? mask : nullptr;
}

// The object names from the root down, '/' between.
std::string NodePath(const GameObject& object)
{
    std::vector<const std::string*> names;
    for (const Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent())
        names.push_back(&t->Owner().Name());
    std::string path;
    for (auto name = names.rbegin(); name != names.rend(); ++name)
    {
        if (!path.empty())
            path += '/';
        path += **name;
    }
    return path;
}

// The pixels whose centres lie inside the vertices' bounds (finite ones only), or nothing.
std::optional<PixelRect> CentreBounds(const RasterVertex* begin, const RasterVertex* end)
{
    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;
    bool any = false;
    for (const RasterVertex* v = begin; v != end; ++v)
    {
        if (!std::isfinite(v->X) || !std::isfinite(v->Y))
            continue;
        x0 = any ? std::min(x0, v->X) : v->X;
        y0 = any ? std::min(y0, v->Y) : v->Y;
        x1 = any ? std::max(x1, v->X) : v->X;
        y1 = any ? std::max(y1, v->Y) : v->Y;
        any = true;
    }
    if (!any)
        return std::nullopt;
    return PixelRect{CentreEdge(x0), CentreEdge(y0), CentreEdge(x1), CentreEdge(y1)};
}

UiDumpRect ToDumpRect(const PixelRect& r)
{
    return r.Empty() ? UiDumpRect{} : UiDumpRect{r.X0, r.Y0, r.X1 - r.X0, r.Y1 - r.Y0};
}

Color32 ToBytes(Color c)
{
    using ColorMath::ToByte;
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

} // namespace

CanvasRenderer::CanvasRenderer(RenderSurface& surface, WorldToTarget project, RenderDiagnostics& diagnostics,
                               const FontRegistry* fonts, RasterBands* bands)
    : m_surface(surface), m_project(std::move(project)), m_diagnostics(diagnostics), m_fonts(fonts), m_bands(bands)
{
}

bool CanvasRenderer::SortsOnItsOwn(const Canvas& canvas)
{
    return canvas.IsRootCanvas() || canvas.OverrideSorting();
}

void CanvasRenderer::DrawCanvas(const Canvas& canvas)
{
    if (!canvas.IsActiveAndEnabled() || !m_surface.Valid())
        return;
    m_masks.clear();
    m_tapTargets.clear();
    if (m_dump != nullptr)
        for (const Selectable* control : canvas.Owner().GetComponentsInChildren<Selectable>(IncludeInactive::No))
            // Controls that are dragged rather than tapped keep their own sizes.
            if (control->TargetGraphic() != nullptr && dynamic_cast<const Slider*>(control) == nullptr &&
                dynamic_cast<const Scrollbar*>(control) == nullptr)
                m_tapTargets.insert(control->TargetGraphic());
    // A dump's entries read the pixels drawn before them: with one, each graphic is drawn as it comes.
    m_banded = m_dump == nullptr;
    DrawTree(canvas.Owner(), nullptr);
    if (m_banded)
        DrawBands();
    m_banded = false;
}

RasterStats CanvasRenderer::Draw(std::span<const RasterVertex> vertices, std::span<const int> indices,
                                 const DrawState& state)
{
    if (!m_banded)
        return Rasterizer::Draw(m_surface, vertices, indices, state);
    Deferred draw;
    draw.First = m_vertices.size();
    draw.Count = vertices.size();
    draw.Indices = indices;
    draw.State = state;
    draw.Figures = m_pending.size();
    // The pixels whose centres the finite vertices can reach, a pixel wider each way.
    bool any = false;
    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;
    for (const RasterVertex& v : vertices)
    {
        if (!std::isfinite(v.X) || !std::isfinite(v.Y))
            continue;
        x0 = any ? std::min(x0, v.X) : v.X;
        y0 = any ? std::min(y0, v.Y) : v.Y;
        x1 = any ? std::max(x1, v.X) : v.X;
        y1 = any ? std::max(y1, v.Y) : v.Y;
        any = true;
    }
    if (any)
    {
        const auto edge = [](float value)
        {
            return static_cast<int>(std::clamp(value, -1.0e6f, 1.0e6f));
        };
        draw.Reach = PixelRect{edge(std::floor(x0)) - 1, edge(std::floor(y0)) - 1, edge(std::ceil(x1)) + 1,
                               edge(std::ceil(y1)) + 1}
                         .Intersect(m_surface.Bounds());
    }
    m_vertices.insert(m_vertices.end(), vertices.begin(), vertices.end());
    m_draws.push_back(draw);
    return {};
}

void CanvasRenderer::DrawBands()
{
    // A draw's figures but its pixels do not depend on the rows it is drawn into, as long as there are any: they are
    // taken from the first band whose rows it is drawn into, and its pixels from every band. The first such band
    // draws it even where its vertices do not reach, so that it is counted. Each band keeps its own figures, summed
    // in band order once all are done.
    const PixelRect bounds = m_surface.Bounds();
    const int bands = (bounds.Y1 - bounds.Y0 + kBandRows - 1) / kBandRows;
    const std::size_t slots = m_pending.size() + 1;
    // Which draws each band draws, in their order: a draw's first band, and every band whose rows the pixels it can
    // reach inside its clip meet (from its first band on, as the clip starts there). Band b's draws are
    // drawOrder[bandStart[b]] to drawOrder[bandStart[b + 1] - 1].
    struct Span
    {
        int First = 0; // the band that counts the draw, or bands: none
        int From = 0;  // the bands from From to To - 1 whose rows it reaches
        int To = 0;
    };
    std::vector<Span> spans(m_draws.size(), Span{bands, 0, 0});
    std::vector<std::size_t> bandStart(static_cast<std::size_t>(bands) + 1, 0);
    std::int64_t reached = 0; // the pixels the draws can reach, a measure of the pass's work
    for (std::size_t i = 0; i < m_draws.size(); ++i)
    {
        const Deferred& draw = m_draws[i];
        const PixelRect clip = draw.State.Scissor ? draw.State.Scissor->Intersect(bounds) : bounds;
        if (clip.Empty())
            continue;
        Span& span = spans[i];
        span.First = (clip.Y0 - bounds.Y0) / kBandRows;
        const PixelRect area = draw.Reach.Intersect(clip);
        span.From = span.First + 1;
        span.To = span.First + 1;
        if (!area.Empty())
        {
            reached += static_cast<std::int64_t>(area.X1 - area.X0) * static_cast<std::int64_t>(area.Y1 - area.Y0);
            span.From = std::max(span.First + 1, (area.Y0 - bounds.Y0) / kBandRows);
            span.To = std::max(span.From, (area.Y1 - 1 - bounds.Y0) / kBandRows + 1);
        }
        ++bandStart[static_cast<std::size_t>(span.First) + 1];
        for (int b = span.From; b < span.To; ++b)
            ++bandStart[static_cast<std::size_t>(b) + 1];
    }
    for (std::size_t b = 1; b < bandStart.size(); ++b)
        bandStart[b] += bandStart[b - 1];
    std::vector<std::size_t> drawOrder(bandStart.back());
    {
        std::vector<std::size_t> next(bandStart.begin(), bandStart.end() - 1);
        for (std::size_t i = 0; i < m_draws.size(); ++i)
        {
            const Span& span = spans[i];
            if (span.First >= bands)
                continue;
            drawOrder[next[static_cast<std::size_t>(span.First)]++] = i;
            for (int b = span.From; b < span.To; ++b)
                drawOrder[next[static_cast<std::size_t>(b)]++] = i;
        }
    }
    std::vector<RasterStats> figures(static_cast<std::size_t>(bands) * slots);
    // Reads the kept draws, the masks and the textures, and writes the band's own rows and figures alone.
    const std::function<void(int)> drawBand = [&](int index)
    {
        const int top = bounds.Y0 + index * kBandRows;
        const PixelRect band{bounds.X0, top, bounds.X1, std::min(bounds.Y1, top + kBandRows)};
        RasterStats* into = figures.data() + static_cast<std::size_t>(index) * slots;
        for (std::size_t k = bandStart[static_cast<std::size_t>(index)];
             k < bandStart[static_cast<std::size_t>(index) + 1]; ++k)
        {
            const std::size_t i = drawOrder[k];
            const Deferred& draw = m_draws[i];
            DrawState state = draw.State;
            state.Scissor = draw.State.Scissor ? draw.State.Scissor->Intersect(band) : band;
            const RasterStats drawn =
                Rasterizer::Draw(m_surface, std::span(m_vertices).subspan(draw.First, draw.Count), draw.Indices, state);
            RasterStats& slot = into[std::min(draw.Figures, m_pending.size())];
            if (spans[i].First == index)
                slot += drawn;
            else
                slot.Pixels += drawn.Pixels;
        }
    };
    // A small pass is done before the sleeping workers would have woken up for it.
    constexpr std::int64_t kPixelsForWorkers = std::int64_t{1} << 16;
    if (m_bands != nullptr && m_bands->Threads() > 1 && bands > 1 && reached >= kPixelsForWorkers)
    {
        // The rows keep their owed fill to themselves while the bands draw, whatever a band throws.
        struct Banded
        {
            RenderSurface& Surface;
            explicit Banded(RenderSurface& surface) : Surface(surface) { Surface.BeginBands(); }
            ~Banded() { Surface.EndBands(); }
            Banded(const Banded&) = delete;
            Banded& operator=(const Banded&) = delete;
        } banded(m_surface);
        m_bands->Run(bands, drawBand);
    }
    else
        for (int index = 0; index < bands; ++index)
            drawBand(index);
    for (int index = 1; index < bands; ++index)
        for (std::size_t k = 0; k < slots; ++k)
            figures[k] += figures[static_cast<std::size_t>(index) * slots + k];
    for (std::size_t k = 0; k < m_pending.size(); ++k)
    {
        const Pending& pending = m_pending[k];
        RasterStats stats = pending.Stats;
        stats += figures[k];
        m_stats += stats;
        m_diagnostics.Report(pending.Of->Owner().InstanceId(), pending.Of->Owner().Name(), stats);
        if (pending.Clamped)
            m_diagnostics.Report(RenderFault::GlyphClamped, pending.Of->Owner().InstanceId(),
                                 pending.Of->Owner().Name(), 0);
    }
    m_vertices.clear();
    m_draws.clear();
    m_pending.clear();
}

void CanvasRenderer::DrawTree(const GameObject& object, const CoverageMask* mask)
{
    if (!object.ActiveInHierarchy())
        return;
    for (const auto& component : object.Components())
        if ((UiKind::Of(*component) & UiKind::kGraphic) != 0)
        {
            const auto& graphic = static_cast<const Graphic&>(*component);
            if (graphic.IsActive() && graphic.IsShown())
                DrawGraphic(graphic, mask);
        }

    // A graphic mask limits what is below it to its own graphic's area (and to the masks above it).
    const CoverageMask* childMask = mask;
    if (ActiveMask(object) != nullptr)
    {
        auto coverage = std::make_unique<CoverageMask>(m_surface.Width(), m_surface.Height(), 0);
        if (const auto* graphic = UiKind::First<Graphic>(object, UiKind::kGraphic);
            graphic != nullptr && graphic->IsActive())
        {
            const std::vector<RasterVertex> vertices = Project(*graphic);
            const RasterStats stats =
                Rasterizer::Cover(*coverage, vertices, graphic->Mesh().Indices(), Scissor(*graphic));
            Count(*graphic, stats);
        }
        if (mask != nullptr)
            for (int row = 0; row < coverage->Height(); ++row)
            {
                std::uint8_t* line = coverage->Row(row);
                for (int x = 0; x < coverage->Width(); ++x)
                    line[x] = std::min(line[x], mask->At(x, row));
            }
        m_masks.push_back(std::move(coverage));
        childMask = m_masks.back().get();
    }

    for (const Transform* child : object.GetTransform().Children())
    {
        const GameObject& owner = child->Owner();
        if (const Canvas* canvas = owner.GetComponent<Canvas>())
            if (!canvas->IsActiveAndEnabled() || SortsOnItsOwn(*canvas))
                continue;
        DrawTree(owner, childMask);
    }
}

std::vector<RasterVertex> CanvasRenderer::Project(const Graphic& graphic) const
{
    const Matrix4x4 toWorld = graphic.Owner().GetTransform().LocalToWorldMatrix();
    const auto& source = graphic.Mesh().Vertices();
    std::vector<RasterVertex> out;
    out.reserve(source.size());
    for (const UIVertex& v : source)
    {
        const Vector3 p = m_project(toWorld.MultiplyPoint(v.Position));
        out.push_back({p.x, p.y, p.z, FromBytes(v.Color), v.Uv0.x, v.Uv0.y});
    }
    return out;
}

std::optional<PixelRect> CanvasRenderer::Scissor(const Graphic& graphic) const
{
    // Asked now, not the clip kept at the graphic's last rebuild: a mask moves with its parents (a scrolled page)
    // while the graphics below it stay as they were, and a kept clip would cut them where the mask used to be.
    const std::optional<Rect> clip = graphic.ComputeClipRect();
    if (!clip)
        return std::nullopt;
    const Vector3 a = m_project({clip->x, clip->y, 0.0f});
    const Vector3 b = m_project({clip->x + clip->width, clip->y + clip->height, 0.0f});
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y))
        return PixelRect{};
    const PixelRect r{CentreEdge(std::min(a.x, b.x)), CentreEdge(std::min(a.y, b.y)), CentreEdge(std::max(a.x, b.x)),
                      CentreEdge(std::max(a.y, b.y))};
    return r.Empty() ? PixelRect{} : r;
}

void CanvasRenderer::Count(const Graphic& graphic, const RasterStats& stats)
{
    if (m_banded)
    {
        m_pending.push_back({&graphic, stats, false});
        return;
    }
    m_stats += stats;
    m_diagnostics.Report(graphic.Owner().InstanceId(), graphic.Owner().Name(), stats);
}

void CanvasRenderer::DrawGraphic(const Graphic& graphic, const CoverageMask* mask)
{
    if (graphic.Mesh().Vertices().empty())
        return;
    DrawState state;
    state.Tint = graphic.RendererColor();
    state.Scissor = Scissor(graphic);
    state.Mask = mask;
    if (state.Scissor && state.Scissor->Empty())
        return;
    // Grayscale reaches the graphic's pixels, not only its vertex colours.
    if (const auto* effect = graphic.Owner().GetComponent<UIEffect>();
        effect != nullptr && effect->IsActiveAndEnabled() && effect->EffectMode() == EffectMode::Grayscale)
        state.Grayscale = effect->EffectFactor();
    const std::vector<RasterVertex> vertices = Project(graphic);
    if (m_dump != nullptr)
        RecordGraphic(graphic, vertices, state.Scissor);
    if (const auto* text = dynamic_cast<const Text*>(&graphic))
    {
        DrawText(*text, state, vertices);
        return;
    }
    if (const auto texture = TextureOf(graphic))
        state.Texture = *texture;
    Count(graphic, Draw(vertices, graphic.Mesh().Indices(), state));
}

void CanvasRenderer::RecordGraphic(const Graphic& graphic, const std::vector<RasterVertex>& vertices,
                                   const std::optional<PixelRect>& scissor)
{
    const auto clipped = [&scissor](std::optional<PixelRect> r)
    {
        if (!r)
            return PixelRect{};
        return scissor ? r->Intersect(*scissor) : *r;
    };
    const PixelRect rect = clipped(CentreBounds(vertices.data(), vertices.data() + vertices.size()));
    if (rect.Empty())
        return;
    UiDumpEntry entry;
    entry.Path = NodePath(graphic.Owner());
    for (const std::string_view key : LayoutOrigin::Along(graphic.Owner()))
        entry.Documents.emplace_back(key);
    entry.Rect = ToDumpRect(rect);
    entry.Color = ToBytes(graphic.DrawnColor());
    entry.Button = m_tapTargets.contains(&graphic);
    if (const float fade = graphic.RendererColor().a; std::isfinite(fade))
        entry.Fade = std::clamp(fade, 0.0f, 1.0f);
    if (const auto* image = dynamic_cast<const Image*>(&graphic); image != nullptr && image->GetSprite() != nullptr)
    {
        entry.Sprite = image->GetSprite()->Name();
        entry.Missing = UiDump::IsMissingSprite(*entry.Sprite);
    }
    const auto* text = dynamic_cast<const Text*>(&graphic);
    entry.Kind = text != nullptr                                      ? "text"
                 : dynamic_cast<const Image*>(&graphic) != nullptr    ? "image"
                 : dynamic_cast<const RawImage*>(&graphic) != nullptr ? "raw_image"
                                                                      : "graphic";
    if (text != nullptr)
    {
        entry.Text = text->GetText();
        entry.Overflowed = text->IsTruncated() && text->Overflow() != TextOverflow::Ellipsis;
        const Matrix4x4 toWorld = text->Owner().GetTransform().LocalToWorldMatrix();
        const Vector3 origin = m_project(toWorld.MultiplyPoint({0.0f, 0.0f, 0.0f}));
        const Vector3 unitX = m_project(toWorld.MultiplyPoint({1.0f, 0.0f, 0.0f}));
        const float pixelsPerUnit = std::hypot(unitX.x - origin.x, unitX.y - origin.y);
        // The quads of the text itself: the last copy of the mesh (effects put their copies before it).
        const std::vector<TextGlyph>& glyphs = text->Glyphs();
        const std::vector<TextExtraGlyph>& extras = text->ExtraGlyphs();
        const std::size_t perCopy = (glyphs.size() + extras.size()) * kVerticesPerGlyph;
        float smallest = 0.0f;
        std::optional<PixelRect> covered;
        std::optional<PixelRect> lineCover;
        int lineOf = 0;
        if (perCopy > 0 && vertices.size() >= perCopy)
        {
            const std::size_t start = (vertices.size() / perCopy - 1) * perCopy;
            const auto cover = [&](std::size_t quad)
            {
                const RasterVertex* first = vertices.data() + start + quad * kVerticesPerGlyph;
                const auto box = CentreBounds(first, first + kVerticesPerGlyph);
                if (!box || box->Empty())
                    return;
                covered = covered ? PixelRect{std::min(covered->X0, box->X0), std::min(covered->Y0, box->Y0),
                                              std::max(covered->X1, box->X1), std::max(covered->Y1, box->Y1)}
                                  : *box;
            };
            for (std::size_t i = 0; i < glyphs.size(); ++i)
                if (glyphs[i].Visible)
                {
                    smallest = smallest > 0.0f ? std::min(smallest, glyphs[i].Size) : glyphs[i].Size;
                    cover(i);
                }
            // Each line as laid out: its code points in order (tags left out) and what its visible glyphs cover.
            const bool severalLines =
                std::any_of(glyphs.begin(), glyphs.end(),
                            [&glyphs](const TextGlyph& g) { return !g.IsTag && g.Line != glyphs.front().Line; });
            for (std::size_t i = 0; severalLines && i < glyphs.size(); ++i)
            {
                if (glyphs[i].IsTag)
                    continue;
                if (entry.Lines.empty() || glyphs[i].Line != lineOf)
                {
                    entry.Lines.emplace_back();
                    lineOf = glyphs[i].Line;
                    lineCover.reset();
                }
                AppendUtf8(entry.Lines.back().Text, glyphs[i].CodePoint);
                if (!glyphs[i].Visible)
                    continue;
                const RasterVertex* first = vertices.data() + start + i * kVerticesPerGlyph;
                const auto box = CentreBounds(first, first + kVerticesPerGlyph);
                if (!box || box->Empty())
                    continue;
                lineCover = lineCover ? PixelRect{std::min(lineCover->X0, box->X0), std::min(lineCover->Y0, box->Y0),
                                                  std::max(lineCover->X1, box->X1), std::max(lineCover->Y1, box->Y1)}
                                      : *box;
                entry.Lines.back().Glyphs = ToDumpRect(*lineCover);
            }
            // Lines a cut leaves with nothing shown are not on screen.
            std::erase_if(entry.Lines, [](const UiDumpLine& line) { return line.Glyphs.Empty(); });
            if (entry.Lines.size() < 2)
                entry.Lines.clear();
            for (std::size_t k = 0; k < extras.size(); ++k)
                if (extras[k].Glyph < glyphs.size() && glyphs[extras[k].Glyph].Visible)
                    cover(glyphs.size() + k);
        }
        if (!(smallest > 0.0f))
            smallest = text->FontSize();
        entry.FontSize = std::isfinite(pixelsPerUnit) ? smallest * pixelsPerUnit : 0.0f;
        if (const RectTransform* box = text->GetRectTransform();
            box != nullptr && text->Wrapping() == TextWrap::Wrap && std::isfinite(pixelsPerUnit))
        {
            const float width = box->GetRect().width * pixelsPerUnit;
            if (std::isfinite(width) && width >= 1.0f && width < 1.0e7f)
                entry.LineWidth = static_cast<int>(std::lround(width));
        }
        const PixelRect glyphRect = clipped(covered);
        entry.Glyphs = ToDumpRect(glyphRect);
        // What lies under the glyphs: the mean of the pixels drawn there so far.
        const PixelRect under = glyphRect.Intersect(m_surface.Bounds());
        if (!under.Empty())
        {
            std::uint64_t sum[3] = {0, 0, 0};
            for (int row = under.Y0; row < under.Y1; ++row)
                for (int x = under.X0; x < under.X1; ++x)
                {
                    const Color32 p = m_surface.Pixel(x, row);
                    sum[0] += p.r;
                    sum[1] += p.g;
                    sum[2] += p.b;
                }
            const auto count =
                static_cast<std::uint64_t>(under.X1 - under.X0) * static_cast<std::uint64_t>(under.Y1 - under.Y0);
            const auto mean = [count](std::uint64_t total)
            {
                return static_cast<std::uint8_t>((total + count / 2) / count);
            };
            entry.Background = Color32{mean(sum[0]), mean(sum[1]), mean(sum[2]), 255};
        }
    }
    m_dump->Entries.push_back(std::move(entry));
}

void CanvasRenderer::DrawText(const Text& text, const DrawState& base, const std::vector<RasterVertex>& mesh)
{
    const IFontFace* face = nullptr;
    if (m_fonts != nullptr)
    {
        face = text.FontName().empty() ? nullptr : m_fonts->Find(text.FontName());
        if (face == nullptr)
            face = &m_fonts->Default();
    }
    const auto* real = dynamic_cast<const FreeTypeFace*>(face);
    const std::vector<TextGlyph>& glyphs = text.Glyphs();
    if (real == nullptr || glyphs.empty())
    {
        // The box font draws its boxes.
        Count(text, Draw(mesh, text.Mesh().Indices(), base));
        return;
    }
    const Matrix4x4 toWorld = text.Owner().GetTransform().LocalToWorldMatrix();
    const Vector3 origin = m_project(toWorld.MultiplyPoint({0.0f, 0.0f, 0.0f}));
    const Vector3 unitX = m_project(toWorld.MultiplyPoint({1.0f, 0.0f, 0.0f}));
    const float pixelsPerUnit = std::hypot(unitX.x - origin.x, unitX.y - origin.y);
    if (!std::isfinite(pixelsPerUnit) || !(pixelsPerUnit > 0.0f))
        return;
    const std::vector<UIVertex>& source = text.Mesh().Vertices();
    // The string's quads, then the quads of the glyphs a face adds to a cluster.
    const std::vector<TextExtraGlyph>& extras = text.ExtraGlyphs();
    const std::size_t perCopy = (glyphs.size() + extras.size()) * kVerticesPerGlyph;
    // Effects that copy the mesh (a shadow) put their copies before the text; each copy is drawn in order.
    const std::size_t copies = source.size() / perCopy;
    // Where each code point's extra quads start among them (they follow in the order of the glyphs).
    constexpr std::size_t kNone = ~std::size_t{0};
    std::vector<std::size_t> firstExtra(glyphs.size(), kNone);
    std::vector<std::size_t> extraCount(glyphs.size(), 0);
    for (std::size_t k = 0; k < extras.size(); ++k)
        if (extras[k].Glyph < glyphs.size())
        {
            firstExtra[extras[k].Glyph] = std::min(firstExtra[extras[k].Glyph], k);
            ++extraCount[extras[k].Glyph];
        }

    // Runs of one line, size and style, shaped as one piece as the layout measured them.
    struct Run
    {
        std::size_t Begin;
        std::size_t End;
    };
    std::vector<Run> runs;
    for (std::size_t i = 0; i < glyphs.size();)
    {
        if (glyphs[i].IsTag)
        {
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        while (end < glyphs.size() && !glyphs[end].IsTag && glyphs[end].Line == glyphs[i].Line &&
               glyphs[end].Size == glyphs[i].Size && glyphs[end].Style == glyphs[i].Style)
            ++end;
        runs.push_back({i, end});
        i = end;
    }

    bool clamped = false;
    RasterStats stats;
    for (std::size_t copy = 0; copy < copies; ++copy)
        for (const Run& run : runs)
        {
            const TextGlyph& first = glyphs[run.Begin];
            const bool bold = HasStyle(first.Style, FontStyles::Bold);
            const bool italic = HasStyle(first.Style, FontStyles::Italic);
            std::u32string points;
            for (std::size_t i = run.Begin; i < run.End; ++i)
                points.push_back(glyphs[i].CodePoint);
            const float wanted = first.Size * pixelsPerUnit;
            if (!std::isfinite(wanted) || !(wanted > 0.0f))
                continue;
            const float pixelSize = std::min(wanted, kMaxGlyphPixels);
            clamped = clamped || wanted > kMaxGlyphPixels;
            // Canvas units per pixel of the rasterised glyph.
            const float unitsPerTexel = 1.0f / pixelsPerUnit * (wanted / pixelSize);
            const float baselineDrop = real->Descent(first.Size);

            std::uint32_t cluster = ~0u;
            float clusterPen = 0.0f;
            std::size_t inCluster = 0; // the glyph's place in its cluster
            for (const ShapedGlyph& shaped : real->Shape(points, bold))
            {
                if (shaped.Cluster >= points.size())
                    continue;
                if (shaped.Cluster != cluster)
                {
                    cluster = shaped.Cluster;
                    clusterPen = 0.0f;
                    inCluster = 0;
                }
                else
                    ++inCluster;
                const std::size_t index = run.Begin + shaped.Cluster;
                const TextGlyph& glyph = glyphs[index];
                float pen = clusterPen;
                clusterPen += shaped.Advance * glyph.Size;
                if (!glyph.Visible)
                    continue;
                const GlyphImage& image = shaped.Face->Glyph(shaped.Glyph, pixelSize, shaped.SyntheticBold, italic);
                if (image.Page < 0)
                    continue;
                // The first glyph of a cluster sits on its code point's quad, the others on their extra quads (the
                // layout's pen already in the box); without one, on the code point's quad at the shaper's pen.
                std::size_t quad = copy * perCopy + index * kVerticesPerGlyph;
                Vector2 boxMin = glyph.Min;
                Vector2 boxMax = glyph.Max;
                if (inCluster > 0 && inCluster <= extraCount[index])
                {
                    const std::size_t extra = firstExtra[index] + inCluster - 1;
                    quad = copy * perCopy + (glyphs.size() + extra) * kVerticesPerGlyph;
                    boxMin = extras[extra].Min;
                    boxMax = extras[extra].Max;
                    pen = 0.0f;
                }
                const UIVertex& tl = source[quad];
                const UIVertex& tr = source[quad + 1];
                const UIVertex& br = source[quad + 2];
                const UIVertex& bl = source[quad + 4];
                // Where the mesh put this glyph's quad (letter spacing and effects move it) against the layout.
                const Vector3 shift = bl.Position - Vector3(boxMin.x, boxMin.y, 0.0f);
                const float left =
                    boxMin.x + pen + shaped.OffsetX * glyph.Size + static_cast<float>(image.Left) * unitsPerTexel;
                const float top = boxMin.y + baselineDrop + shaped.OffsetY * glyph.Size +
                                  static_cast<float>(image.Top) * unitsPerTexel;
                const float right = left + static_cast<float>(image.Width) * unitsPerTexel;
                const float bottom = top - static_cast<float>(image.Height) * unitsPerTexel;
                const float boxWidth = boxMax.x - boxMin.x;
                const float boxHeight = boxMax.y - boxMin.y;
                const auto colourAt = [&](float x, float y)
                {
                    const float s = boxWidth > 0.0f ? std::clamp((x - boxMin.x) / boxWidth, 0.0f, 1.0f) : 0.0f;
                    const float t = boxHeight > 0.0f ? std::clamp((y - boxMin.y) / boxHeight, 0.0f, 1.0f) : 0.0f;
                    return Lerp(Lerp(FromBytes(bl.Color), FromBytes(br.Color), s),
                                Lerp(FromBytes(tl.Color), FromBytes(tr.Color), s), t);
                };
                constexpr float kPage = static_cast<float>(GlyphAtlas::kPageSize);
                const float u0 = static_cast<float>(image.X) / kPage;
                const float u1 = static_cast<float>(image.X + image.Width) / kPage;
                const float vTop = 1.0f - static_cast<float>(image.Y) / kPage;
                const float vBottom = 1.0f - static_cast<float>(image.Y + image.Height) / kPage;
                const auto corner = [&](float x, float y, float u, float v)
                {
                    const Vector3 p = m_project(toWorld.MultiplyPoint(Vector3(x, y, 0.0f) + shift));
                    return RasterVertex{p.x, p.y, p.z, colourAt(x, y), u, v};
                };
                const RasterVertex quadVertices[4] = {corner(left, bottom, u0, vBottom), corner(left, top, u0, vTop),
                                                      corner(right, top, u1, vTop), corner(right, bottom, u1, vBottom)};
                static constexpr int kQuad[6] = {0, 1, 2, 2, 3, 0};
                DrawState state = base;
                state.Texture = shaped.Face->Page(image.Page);
                stats += Draw(quadVertices, kQuad, state);
            }
            stats += DrawStrokes(run.Begin, run.End, copy * perCopy, *real, pixelsPerUnit, base, text, toWorld);
        }
    Count(text, stats);
    if (clamped && m_banded)
        m_pending.back().Clamped = true;
    else if (clamped)
        m_diagnostics.Report(RenderFault::GlyphClamped, text.Owner().InstanceId(), text.Owner().Name(), 0);
}

RasterStats CanvasRenderer::DrawStrokes(std::size_t begin, std::size_t end, std::size_t copyStart,
                                        const FreeTypeFace& face, float pixelsPerUnit, const DrawState& base,
                                        const Text& text, const Matrix4x4& toWorld)
{
    const std::vector<TextGlyph>& glyphs = text.Glyphs();
    const FontStyles style = glyphs[begin].Style;
    const bool underline = HasStyle(style, FontStyles::Underline);
    const bool strikethrough = HasStyle(style, FontStyles::Strikethrough);
    if (!underline && !strikethrough)
        return {};
    // A stroke runs from the first visible glyph of the run to its last, where the mesh put their quads (letter
    // spacing and effects move them), spaces between them included.
    std::size_t first = end;
    std::size_t last = end;
    for (std::size_t i = begin; i < end; ++i)
        if (glyphs[i].Visible)
        {
            first = first == end ? i : first;
            last = i;
        }
    if (first == end)
        return {};
    const std::vector<UIVertex>& source = text.Mesh().Vertices();
    const std::size_t left = copyStart + first * kVerticesPerGlyph;
    const std::size_t right = copyStart + last * kVerticesPerGlyph;
    const UIVertex& leftTop = source[left];
    const UIVertex& leftBottom = source[left + 4];
    const UIVertex& rightTop = source[right + 1];
    const UIVertex& rightBottom = source[right + 2];
    const float size = glyphs[first].Size;
    const float baseline = leftBottom.Position.y + face.Descent(size);
    const StrokeMetrics& metrics = face.Strokes();
    // Never thinner than a pixel, so a small text keeps its strokes.
    const float onePixel = 1.0f / pixelsPerUnit;
    // The stroke's colour at a height along a glyph's side, from the colours of that side's corners.
    const auto colourAt = [](const UIVertex& bottom, const UIVertex& top, float y)
    {
        const float height = top.Position.y - bottom.Position.y;
        const float t = height > 0.0f ? std::clamp((y - bottom.Position.y) / height, 0.0f, 1.0f) : 0.0f;
        return Lerp(FromBytes(bottom.Color), FromBytes(top.Color), t);
    };
    RasterStats stats;
    const auto stroke = [&](float centreEms, float thicknessEms)
    {
        const float centre = baseline + centreEms * size;
        const float half = 0.5f * std::max(thicknessEms * size, onePixel);
        const auto corner = [&](float x, float y, const UIVertex& bottom, const UIVertex& top)
        {
            const Vector3 p = m_project(toWorld.MultiplyPoint(Vector3(x, y, 0.0f)));
            return RasterVertex{p.x, p.y, p.z, colourAt(bottom, top, y), 0.0f, 0.0f};
        };
        const float x0 = leftBottom.Position.x;
        const float x1 = rightBottom.Position.x;
        const RasterVertex quad[4] = {
            corner(x0, centre - half, leftBottom, leftTop), corner(x0, centre + half, leftBottom, leftTop),
            corner(x1, centre + half, rightBottom, rightTop), corner(x1, centre - half, rightBottom, rightTop)};
        static constexpr int kQuad[6] = {0, 1, 2, 2, 3, 0};
        DrawState state = base;
        state.Texture = {};
        stats += Draw(quad, kQuad, state);
    };
    if (underline)
        stroke(metrics.UnderlineCentre, metrics.UnderlineThickness);
    if (strikethrough)
        stroke(metrics.StrikethroughCentre, metrics.StrikethroughThickness);
    return stats;
}

} // namespace Ruvadi::Engine
