#pragma once
// The triangles of a line renderer's strip on the target: a band of each point's width through the points, facing
// the viewer, with its corners joined and its ends capped. Joins without corner vertices are mitred (bevelled where
// the mitre would reach past kMiterLimit half widths); with corner vertices they are rounded by that many extra
// vertices on the outer arc. Ends without cap vertices stop square at the end points; with cap vertices they are
// rounded. No triangle overlaps another, so a translucent line blends once everywhere. Main thread only.
//
//     const LineStrip strip = LineStrip::Build(points, LineShape{false, 4, 4});
//     (void)Rasterizer::Draw(surface, strip.Vertices, strip.Indices, state);

#include "engine/Color.h"
#include "engine/render/Rasterizer.h"

#include <span>
#include <vector>

namespace Ruvadi::Engine
{

// A point of the line on the target: x and y in target pixels (y down), depth, half the line's width there in
// pixels, and its colour.
struct StripPoint
{
    float X = 0.0f;
    float Y = 0.0f;
    float Z = 0.0f;
    float HalfWidth = 0.0f;
    Color Colour = Color::White();
};

struct LineShape
{
    bool Loop = false;      // the last point joins the first
    int CornerVertices = 0; // extra vertices on each rounded join (0: mitred)
    int CapVertices = 0;    // extra vertices on each rounded end (0: square at the end point)
};

struct LineStrip
{
    // The most extra vertices a join or an end takes (a larger count is drawn with this many).
    static constexpr int kMaxRoundVertices = 64;
    // A mitre longer than this many half widths becomes a bevel.
    static constexpr float kMiterLimit = 4.0f;

    std::vector<RasterVertex> Vertices;
    std::vector<int> Indices;

    // Points closer together than a hundredth of a pixel count as one; fewer than two distinct points draw nothing.
    [[nodiscard]] static LineStrip Build(std::span<const StripPoint> points, const LineShape& shape);
};

} // namespace Ruvadi::Engine
