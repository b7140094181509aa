/*
 * Turns an image's settings and sprite into quads or a triangle fan when its graphic rebuilds the
 * mesh. The setters store a value and mark the graphic dirty; OnPopulateMesh later picks the
 * placeholder, a plain colour quad or the generator for the type, and the generators work within
 * the rect from DrawingDimensions. PixelsPerUnit converts sprite pixels to canvas units for
 * borders, tiles, preferred sizes and native size, so they scale together. The missing key is held
 * beside the borrowed sprite and gives the placeholder its letter.
 */
#include "engine/ui/Image.h"

#include "engine/EngineLog.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PicturePlaceholder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCheck.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

namespace Ruvadi::Engine
{
namespace
{

constexpr const char* kKind = "image";
// A tiled image makes at most this many tiles; beyond it the tiles grow so that a tiny sprite over a large rect
// cannot make a mesh of millions of vertices.
constexpr double kMaxTiles = 16384;
constexpr float kPi = 3.14159265358979f;

UIVertex Vert(float x, float y, Color32 color, float u, float v)
{
    return UIVertex{{x, y, 0.0f}, color, {u, v}};
}

// A quad over (x0, y0)-(x1, y1) with the texture coordinates (u0, v0)-(u1, v1).
void AddQuad(VertexHelper& mesh, Vector4 xy, Vector4 uv, Color32 color)
{
    mesh.AddQuad({Vert(xy.x, xy.y, color, uv.x, uv.y), Vert(xy.x, xy.w, color, uv.x, uv.w),
                  Vert(xy.z, xy.w, color, uv.z, uv.w), Vert(xy.z, xy.y, color, uv.z, uv.y)});
}

float Lerp(float a, float b, float t)
{
    return a + (b - a) * t;
}

// Where a ray from a point inside or on the rect (x0, y0)-(x1, y1) leaves it.
Vector2 ExitPoint(Vector4 area, Vector2 from, Vector2 direction)
{
    // Each axis that moves gives the distance to the side it heads for; the nearer wins. From (50,
    // 50) in a 100 by 100 rect at 45 degrees both give about 70.7, the corner (100, 100).
    float t = INFINITY;
    // The dead band matters for a start on an edge: the cosine of 90 degrees can come out as a
    // tiny negative number, which from the left edge would give distance 0 and end the ray at
    // once.
    if (direction.x > 1e-6f)
        t = std::min(t, (area.z - from.x) / direction.x);
    else if (direction.x < -1e-6f)
        t = std::min(t, (area.x - from.x) / direction.x);
    if (direction.y > 1e-6f)
        t = std::min(t, (area.w - from.y) / direction.y);
    else if (direction.y < -1e-6f)
        t = std::min(t, (area.y - from.y) / direction.y);
    if (!std::isfinite(t))
        t = 0.0f;
    return {from.x + direction.x * t, from.y + direction.y * t};
}

// The keys of missing pictures a runtime's images have named in the log, so that each is named once.
struct MissingPicturesNamed
{
    explicit MissingPicturesNamed(Runtime&) {}
    std::set<std::string, std::less<>> Keys;
};

Vector2 Direction(float degrees)
{
    const float radians = degrees * kPi / 180.0f;
    return {std::cos(radians), std::sin(radians)};
}

} // namespace

void Image::SetSprite(Sprite* sprite)
{
    // The same sprite still has to go on when a missing key is held, because the key gives the
    // placeholder its letter and must be dropped.
    if (sprite == m_sprite && m_missingKey.empty())
        return;
    m_sprite = sprite;
    m_missingKey.clear();
    SetAllDirty();
}

void Image::ShowMissing(Sprite& standIn, std::string_view key)
{
    if (&standIn == m_sprite && key == m_missingKey)
        return;
    m_sprite = &standIn;
    m_missingKey = std::string(key);
    SetAllDirty();
    if (key.empty())
        return;
    auto& named = GetRuntime().Extension<MissingPicturesNamed>().Keys;
    if (named.insert(m_missingKey).second)
        EngineLog::Write(LogType::Warning, "image on '" + Owner().Name() + "': no picture '" + m_missingKey +
                                               "' in the content, a placeholder is drawn");
}

bool Image::DrawsPlaceholder() const
{
    return m_sprite != nullptr && m_sprite->StandsInForMissing();
}

void Image::SetType(Type type)
{
    SetAndDirty(m_type, type);
}

void Image::SetPreserveAspect(bool value)
{
    SetAndDirty(m_preserveAspect, value);
}

void Image::SetFillCenter(bool value)
{
    SetAndDirty(m_fillCenter, value);
}

void Image::SetFillMethod(FillMethod method)
{
    SetAndDirty(m_fillMethod, method);
}

void Image::SetFillOrigin(int origin)
{
    // Stored as given and read when the mesh is built: the straight fills treat every value but 1
    // as 0, the radial ones clamp it to 0 to 3.
    SetAndDirty(m_fillOrigin, origin);
}

void Image::SetFillClockwise(bool clockwise)
{
    SetAndDirty(m_fillClockwise, clockwise);
}

bool Image::SetFillAmount(float amount)
{
    if (!AcceptFinite(*this, kKind, "FillAmount", {amount}))
        return false;
    SetAndDirty(m_fillAmount, std::clamp(amount, 0.0f, 1.0f));
    return true;
}

bool Image::SetPixelsPerUnitMultiplier(float multiplier)
{
    if (!AcceptFinite(*this, kKind, "PixelsPerUnitMultiplier", {multiplier}))
        return false;
    // The floor keeps the multiplier, a factor of the divisor PixelsPerUnit, above 0. The
    // preferred sizes depend on it too.
    m_pixelsPerUnitMultiplier = std::max(0.01f, multiplier);
    SetAllDirty();
    return true;
}

float Image::PixelsPerUnit() const
{
    const float spritePixels = m_sprite != nullptr ? m_sprite->PixelsPerUnit() : 100.0f;
    const Canvas* canvas = GetCanvas();
    const float reference = canvas != nullptr ? canvas->ReferencePixelsPerUnit() : 100.0f;
    // Sprite 200 over reference 100 with multiplier 1 gives 2, so 64 pixels are 32 units. A result
    // that is not positive and finite becomes 1, so callers can divide without a check.
    const float ppu = reference > 0.0f ? spritePixels / reference * m_pixelsPerUnitMultiplier : 1.0f;
    return ppu > 0.0f && std::isfinite(ppu) ? ppu : 1.0f;
}

float Image::PreferredWidth() const
{
    if (m_sprite == nullptr)
        return 0.0f;
    // These types ask only for their left (x) and right (z) borders: 12 and 12 at 2 pixels per
    // unit prefer 12 units, however wide the sprite is.
    if (m_type == Type::Sliced || m_type == Type::Tiled)
        return (m_sprite->Border().x + m_sprite->Border().z) / PixelsPerUnit();
    return m_sprite->TextureRect().width / PixelsPerUnit();
}

float Image::PreferredHeight() const
{
    if (m_sprite == nullptr)
        return 0.0f;
    if (m_type == Type::Sliced || m_type == Type::Tiled)
        return (m_sprite->Border().y + m_sprite->Border().w) / PixelsPerUnit();
    return m_sprite->TextureRect().height / PixelsPerUnit();
}

void Image::SetNativeSize()
{
    RectTransform* rect = GetRectTransform();
    if (m_sprite == nullptr || rect == nullptr)
        return;
    // Closing the anchors first makes the size delta the size itself; with anchors apart it would
    // be added to the distance between them.
    const float ppu = PixelsPerUnit();
    (void)rect->SetAnchorMax(rect->AnchorMin());
    (void)rect->SetSizeDelta({m_sprite->TextureRect().width / ppu, m_sprite->TextureRect().height / ppu});
    SetAllDirty();
}

Vector4 Image::DrawingDimensions(bool preserveAspect) const
{
    const RectTransform& rect = *GetRectTransform();
    Rect r = rect.GetRect();
    if (preserveAspect && m_sprite != nullptr)
    {
        const float spriteWidth = m_sprite->TextureRect().width;
        const float spriteHeight = m_sprite->TextureRect().height;
        if (spriteWidth <= 0.0f || spriteHeight <= 0.0f || r.width <= 0.0f || r.height <= 0.0f)
        {
            // Nothing to keep the aspect of: an empty quad at the pivot.
            return {0.0f, 0.0f, 0.0f, 0.0f};
        }
        const float spriteRatio = spriteWidth / spriteHeight;
        const float rectRatio = r.width / r.height;
        const Vector2 pivot = rect.Pivot();
        // The side with room to spare shrinks and the pivot shares out the gap. A square sprite in
        // a 200 by 100 rect gets width 100 and, with pivot 0.5, x moves right by 50.
        if (spriteRatio > rectRatio)
        {
            const float oldHeight = r.height;
            r.height = r.width / spriteRatio;
            r.y += (oldHeight - r.height) * pivot.y;
        }
        else
        {
            const float oldWidth = r.width;
            r.width = r.height * spriteRatio;
            r.x += (oldWidth - r.width) * pivot.x;
        }
    }
    return {r.x, r.y, r.x + r.width, r.y + r.height};
}

void Image::OnPopulateMesh(VertexHelper& mesh)
{
    if (DrawsPlaceholder() && m_type != Type::Filled)
    {
        // A filled image stays a bar of its colour cut to its amount, as without a sprite, so a meter still reads.
        PicturePlaceholder::Draw(mesh, DrawingDimensions(false), PicturePlaceholder::Initial(m_missingKey),
                                 static_cast<float>(VertexColor().a) / 255.0f);
        return;
    }
    // A placeholder that reaches this test is a filled one. Past this block the sprite is
    // non-null, which the simple, sliced and tiled generators rely on.
    if (m_sprite == nullptr || DrawsPlaceholder())
    {
        // No sprite: the colour over the rect as a white picture would draw it. A filled image is still cut to its
        // amount (a bar of colour alone is a common meter); the other types draw one plain quad.
        if (m_type == Type::Filled)
            GenerateFilled(mesh);
        else
            AddQuad(mesh, DrawingDimensions(false), {0, 0, 1, 1}, VertexColor());
        return;
    }
    switch (m_type)
    {
    case Type::Simple:
        GenerateSimple(mesh);
        break;
    case Type::Sliced:
        GenerateSliced(mesh);
        break;
    case Type::Tiled:
        GenerateTiled(mesh);
        break;
    case Type::Filled:
        GenerateFilled(mesh);
        break;
    }
}

void Image::GenerateSimple(VertexHelper& mesh) const
{
    AddQuad(mesh, DrawingDimensions(m_preserveAspect), m_sprite->OuterUV(), VertexColor());
}

void Image::GenerateSliced(VertexHelper& mesh) const
{
    const Vector4 border = m_sprite->Border();
    // Without a border there is nothing to hold fixed, so one quad does; this path also honours
    // the aspect setting, which the nine-part path ignores.
    if (border == Vector4())
    {
        GenerateSimple(mesh);
        return;
    }
    const Vector4 area = DrawingDimensions(false);
    const float ppu = PixelsPerUnit();
    float left = border.x / ppu;
    float bottom = border.y / ppu;
    float right = border.z / ppu;
    float top = border.w / ppu;
    // Borders wider than the rect shrink in proportion.
    const float width = area.z - area.x;
    const float height = area.w - area.y;
    // Borders of 30 and 30 in a width of 40 are scaled by 40/60 to 20 each. The texture
    // coordinates below keep the full border, so its picture is squeezed, not cut.
    if (left + right > width && left + right > 0.0f)
    {
        const float scale = width / (left + right);
        left *= scale;
        right *= scale;
    }
    if (bottom + top > height && bottom + top > 0.0f)
    {
        const float scale = height / (bottom + top);
        bottom *= scale;
        top *= scale;
    }
    const Vector4 outer = m_sprite->OuterUV();
    const Rect spriteRect = m_sprite->TextureRect();
    // Texture units per sprite pixel. If u runs from 0 to 0.5 over 128 pixels, a left border of 16
    // pixels ends at u 0.0625.
    const float du = spriteRect.width > 0.0f ? (outer.z - outer.x) / spriteRect.width : 0.0f;
    const float dv = spriteRect.height > 0.0f ? (outer.w - outer.y) / spriteRect.height : 0.0f;
    const std::array<float, 4> xs{area.x, area.x + left, area.z - right, area.z};
    const std::array<float, 4> ys{area.y, area.y + bottom, area.w - top, area.w};
    const std::array<float, 4> us{outer.x, outer.x + border.x * du, outer.z - border.z * du, outer.z};
    const std::array<float, 4> vs{outer.y, outer.y + border.y * dv, outer.w - border.w * dv, outer.w};
    const Color32 color = VertexColor();
    for (std::size_t x = 0; x < 3; ++x)
        for (std::size_t y = 0; y < 3; ++y)
        {
            if (!m_fillCenter && x == 1 && y == 1)
                continue;
            AddQuad(mesh, {xs[x], ys[y], xs[x + 1], ys[y + 1]}, {us[x], vs[y], us[x + 1], vs[y + 1]}, color);
        }
}

void Image::GenerateTiled(VertexHelper& mesh) const
{
    const Vector4 area = DrawingDimensions(false);
    const float ppu = PixelsPerUnit();
    float tileWidth = m_sprite->TextureRect().width / ppu;
    float tileHeight = m_sprite->TextureRect().height / ppu;
    const float width = area.z - area.x;
    const float height = area.w - area.y;
    if (tileWidth <= 0.0f || tileHeight <= 0.0f || width <= 0.0f || height <= 0.0f)
    {
        GenerateSimple(mesh);
        return;
    }
    const double tiles = std::ceil(width / tileWidth) * std::ceil(height / tileHeight);
    if (tiles > kMaxTiles)
    {
        // Both sides grow by the same factor so the tile keeps its shape: 512 by 512 tiles are 16
        // times the limit, so each side grows by 4 and 128 by 128 remain.
        const auto grow = static_cast<float>(std::sqrt(tiles / kMaxTiles));
        tileWidth *= grow;
        tileHeight *= grow;
    }
    const Vector4 uv = m_sprite->OuterUV();
    const Color32 color = VertexColor();
    // Tiling starts at the lower left and cuts the last tile of a row or column. Tiles 50 wide in
    // a rect 120 wide begin at 0, 50 and 100; the last is 20 wide and takes 20/50 of the sprite's
    // u range.
    for (float y0 = area.y; y0 < area.w; y0 += tileHeight)
    {
        const float y1 = std::min(area.w, y0 + tileHeight);
        const float v1 = Lerp(uv.y, uv.w, (y1 - y0) / tileHeight);
        for (float x0 = area.x; x0 < area.z; x0 += tileWidth)
        {
            const float x1 = std::min(area.z, x0 + tileWidth);
            const float u1 = Lerp(uv.x, uv.z, (x1 - x0) / tileWidth);
            AddQuad(mesh, {x0, y0, x1, y1}, {uv.x, uv.y, u1, v1}, color);
        }
    }
}

void Image::GenerateFilled(VertexHelper& mesh) const
{
    // Below a thousandth nothing is drawn, which also spares the radial code a sweep of almost no
    // width.
    if (m_fillAmount < 0.001f)
        return;
    Vector4 area = DrawingDimensions(m_sprite != nullptr && m_preserveAspect);
    Vector4 uv = m_sprite != nullptr && !DrawsPlaceholder() ? m_sprite->OuterUV() : Vector4{0, 0, 1, 1};
    if (m_fillMethod == FillMethod::Horizontal || m_fillMethod == FillMethod::Vertical)
    {
        const bool horizontal = m_fillMethod == FillMethod::Horizontal;
        float& lowXY = horizontal ? area.x : area.y;
        float& highXY = horizontal ? area.z : area.w;
        float& lowUV = horizontal ? uv.x : uv.y;
        float& highUV = horizontal ? uv.z : uv.w;
        // The edge away from the origin moves, and its texture coordinate by the same share, so
        // the picture is cut, not squeezed. Over 0 to 100 at amount 0.25, origin 1 keeps 75 to
        // 100, otherwise 0 to 25 stays.
        if (m_fillOrigin == 1)
        {
            lowXY = Lerp(highXY, lowXY, m_fillAmount);
            lowUV = Lerp(highUV, lowUV, m_fillAmount);
        }
        else
        {
            highXY = Lerp(lowXY, highXY, m_fillAmount);
            highUV = Lerp(lowUV, highUV, m_fillAmount);
        }
        AddQuad(mesh, area, uv, VertexColor());
        return;
    }
    GenerateRadial(mesh, area, uv);
}

void Image::GenerateRadial(VertexHelper& mesh, Vector4 area, Vector4 uv) const
{
    // The centre and the counter-clockwise start of the sweep, per method and origin.
    const int origin = std::clamp(m_fillOrigin, 0, 3);
    const float midX = (area.x + area.z) * 0.5f;
    const float midY = (area.y + area.w) * 0.5f;
    Vector2 centre;
    float low = 0.0f;
    float range = 360.0f;
    if (m_fillMethod == FillMethod::Radial90)
    {
        // Each quarter opens into the rect from its corner: lower left covers 0 to 90 degrees,
        // upper left 270 to 360. The order must match corners.
        static constexpr float kLow[] = {0.0f, 270.0f, 180.0f, 90.0f};
        const Vector2 corners[] = {{area.x, area.y}, {area.x, area.w}, {area.z, area.w}, {area.z, area.y}};
        centre = corners[origin];
        low = kLow[origin];
        range = 90.0f;
    }
    else if (m_fillMethod == FillMethod::Radial180)
    {
        static constexpr float kLow[] = {0.0f, 270.0f, 180.0f, 90.0f};
        const Vector2 edges[] = {{midX, area.y}, {area.x, midY}, {midX, area.w}, {area.z, midY}};
        centre = edges[origin];
        low = kLow[origin];
        range = 180.0f;
    }
    else
    {
        // Bottom, left, top, right: the direction the sweep starts from.
        static constexpr float kStart[] = {270.0f, 180.0f, 90.0f, 0.0f};
        centre = {midX, midY};
        low = kStart[origin];
    }
    const float sign = m_fillClockwise ? -1.0f : 1.0f;
    // A clockwise partial turn begins at the high end of its range and runs down: Radial90 from
    // the lower left at amount 0.5 goes from 90 to 45 degrees, counter-clockwise from 0 to 45.
    const float start = (range < 360.0f && m_fillClockwise) ? low + range : low;
    const float sweep = range * m_fillAmount;

    std::vector<Vector2> boundary{ExitPoint(area, centre, Direction(start))};
    std::vector<std::pair<float, Vector2>> passed;
    const Vector2 corners[] = {{area.x, area.y}, {area.x, area.w}, {area.z, area.w}, {area.z, area.y}};
    for (const Vector2 corner : corners)
    {
        const Vector2 offset = corner - centre;
        // A Radial90 centre is itself a corner and has no angle.
        if (offset.Magnitude() < 1e-5f)
            continue;
        const float angle = std::atan2(offset.y, offset.x) * 180.0f / kPi;
        // How far the sweep turns before it meets the corner, brought into 0 to 360. In a square
        // filled clockwise from the bottom, the lower left corner is at -135: -(-135 - 270) is
        // 405, so 45. At amount 0.25 the sweep is 90 and passes it.
        const float relative = std::fmod(std::fmod(sign * (angle - start), 360.0f) + 360.0f, 360.0f);
        // Corners at the very start or end are left out because the two rays already land on them.
        if (relative > 1e-3f && relative < sweep - 1e-3f)
            passed.emplace_back(relative, corner);
    }
    std::sort(passed.begin(), passed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [relative, corner] : passed)
        boundary.push_back(corner);
    boundary.push_back(ExitPoint(area, centre, Direction(start + sign * sweep)));

    const Color32 color = VertexColor();
    const float width = area.z - area.x;
    const float height = area.w - area.y;
    const auto addPoint = [&](Vector2 p)
    {
        // Texture coordinates follow the position in the rect, so the fan uncovers the picture in
        // place.
        const float s = width > 0.0f ? (p.x - area.x) / width : 0.0f;
        const float t = height > 0.0f ? (p.y - area.y) / height : 0.0f;
        mesh.AddVert({p.x, p.y, 0.0f}, color, {Lerp(uv.x, uv.z, s), Lerp(uv.y, uv.w, t)});
    };
    const int first = mesh.CurrentVertCount();
    addPoint(centre);
    for (const Vector2 point : boundary)
        addPoint(point);
    // The centre is at first and the outline follows it, so n outline points make n - 1 triangles
    // sharing the centre.
    for (int i = 1; i + 1 < static_cast<int>(boundary.size()) + 1; ++i)
        mesh.AddTriangle(first, first + i, first + i + 1);
}

std::shared_ptr<Component> Image::Clone() const
{
    if (typeid(*this) != typeid(Image))
        return nullptr;
    auto copy = std::make_shared<Image>();
    CopyImageTo(*copy);
    return copy;
}

void Image::CopyImageTo(Image& copy) const
{
    // Each field added to the image has to be copied here too, or a clone silently keeps its
    // default.
    CopyGraphicTo(copy);
    copy.m_sprite = m_sprite;
    copy.m_missingKey = m_missingKey;
    copy.m_type = m_type;
    copy.m_preserveAspect = m_preserveAspect;
    copy.m_fillCenter = m_fillCenter;
    copy.m_fillMethod = m_fillMethod;
    copy.m_fillOrigin = m_fillOrigin;
    copy.m_fillClockwise = m_fillClockwise;
    copy.m_fillAmount = m_fillAmount;
    copy.m_pixelsPerUnitMultiplier = m_pixelsPerUnitMultiplier;
}

} // namespace Ruvadi::Engine
