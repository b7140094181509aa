#pragma once
// The decoder's line feature: strips of at least two points each. Filled once by the decoder, read-only after.

#include "mapskit/FeatureHeader.h"
#include "mapskit/ILinearFeature.h"

#include <vector>

namespace Corvane::Platform::Keelmark
{

class LinearFeature final : public ILinearFeature
{
public:
    LinearFeature(FeatureHeader header, std::vector<Ruvadi::Engine::Vector3> points, std::vector<int> strips)
        : m_header(std::move(header)), m_points(std::move(points)), m_strips(std::move(strips))
    {
    }

    [[nodiscard]] FeatureKind Kind() const override { return m_header.Kind; }
    [[nodiscard]] LayerKind Layer() const override { return m_header.Layer; }
    [[nodiscard]] std::string_view Label() const override { return m_header.Label; }
    [[nodiscard]] std::span<const Ruvadi::Engine::Vector3> Points() const override { return m_points; }
    [[nodiscard]] std::span<const int> LineStrips() const override { return m_strips; }

private:
    FeatureHeader m_header;
    std::vector<Ruvadi::Engine::Vector3> m_points;
    std::vector<int> m_strips;
};

} // namespace Corvane::Platform::Keelmark
