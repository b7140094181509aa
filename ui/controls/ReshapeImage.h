#pragma once
// A plain image that bends its mesh: after the image has built its vertices, each vertex moves by the template
// offset of its index (vertices past the last offset stay). Main thread only.
//
//     auto& slanted = object.AddComponent<ReshapeImage>();
//     slanted.SetOffsets({{0, 0, 0}, {20, 0, 0}, {20, 0, 0}, {0, 0, 0}});   // the top edge moves right

#include "engine/Vector3.h"
#include "engine/ui/Image.h"

#include <memory>
#include <utility>
#include <vector>

namespace Ruvadi::UI::Controls
{

class ReshapeImage final : public Engine::Image
{
public:
    void SetOffsets(std::vector<Engine::Vector3> offsets)
    {
        m_offsets = std::move(offsets);
        SetVerticesDirty();
    }
    [[nodiscard]] const std::vector<Engine::Vector3>& Offsets() const { return m_offsets; }
    // A copy: the image's settings and the same offsets.
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;

protected:
    void OnPopulateMesh(Engine::VertexHelper& mesh) override;

private:
    std::vector<Engine::Vector3> m_offsets;
};

} // namespace Ruvadi::UI::Controls
