/*
 * Owns one polygon's header, points, triangle indices and edges, and lends them out through
 * IAreaFeature as views, so reading a feature copies no geometry.
 */
#pragma once
// The decoder's polygon of a layer other than buildings. Filled once by the decoder, read-only after.

#include "mapskit/FeatureHeader.h"
#include "mapskit/IAreaFeature.h"

#include <vector>

namespace Corvane::Platform::Keelmark
{

class AreaFeature final : public IAreaFeature
{
public:
    // Takes everything by value and moves it into place, so a caller that passes temporaries or
    // moved vectors copies no elements. The vectors are stored as given: indices must already
    // refer to positions in points.
    AreaFeature(FeatureHeader header, std::vector<Ruvadi::Engine::Vector3> points, std::vector<int> indices,
                std::vector<LineSegment> edges)
        : m_header(std::move(header)), m_points(std::move(points)), m_indices(std::move(indices)),
          m_edges(std::move(edges))
    {
    }

    [[nodiscard]] FeatureKind Kind() const override { return m_header.Kind; }
    [[nodiscard]] LayerKind Layer() const override { return m_header.Layer; }
    [[nodiscard]] std::string_view Label() const override { return m_header.Label; }
    // This span, like the other views here, points into the feature's own storage and must not
    // outlive it.
    [[nodiscard]] std::span<const Ruvadi::Engine::Vector3> Points() const override { return m_points; }
    [[nodiscard]] std::span<const int> Indices() const override { return m_indices; }
    // May be empty, as for an area built without edges.
    [[nodiscard]] std::span<const LineSegment> ExteriorEdges() const override { return m_edges; }

private:
    FeatureHeader m_header;
    std::vector<Ruvadi::Engine::Vector3> m_points;
    std::vector<int> m_indices;
    std::vector<LineSegment> m_edges;
};

} // namespace Corvane::Platform::Keelmark
