#include "ui/controls/ReshapeImage.h"

#include "ui/controls/VertexOffsets.h"

namespace Ruvadi::UI::Controls
{

void ReshapeImage::OnPopulateMesh(Engine::VertexHelper& mesh)
{
    Image::OnPopulateMesh(mesh);
    ApplyVertexOffsets(mesh, m_offsets);
}

} // namespace Ruvadi::UI::Controls
