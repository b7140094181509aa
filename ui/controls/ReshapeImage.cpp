/*
 * Lets the base image build its vertices first, since the offsets move what is already in the
 * mesh.
 */
#include "ui/controls/ReshapeImage.h"

#include "ui/controls/VertexOffsets.h"

namespace Ruvadi::UI::Controls
{

void ReshapeImage::OnPopulateMesh(Engine::VertexHelper& mesh)
{
    Image::OnPopulateMesh(mesh);
    ApplyVertexOffsets(mesh, m_offsets);
}

std::shared_ptr<Engine::Component> ReshapeImage::Clone() const
{
    auto copy = std::make_shared<ReshapeImage>();
    CopyImageTo(*copy);
    // Copied by value, so later changes to one image's offsets leave the other's alone.
    copy->m_offsets = m_offsets;
    return copy;
}

} // namespace Ruvadi::UI::Controls
