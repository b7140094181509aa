/*
 * Copies a renderer setting by setting, sharing the mesh rather than duplicating it; a setting not
 * carried over here keeps its default in the copy.
 */
#include "engine/MeshRenderer.h"

namespace Ruvadi::Engine
{

std::shared_ptr<Component> MeshRenderer::Clone() const
{
    auto copy = std::make_shared<MeshRenderer>();
    copy->SetDrawnMesh(DrawnMeshShare());
    copy->SetSharedMaterials(SharedMaterials());
    copy->ShadowCasting = ShadowCasting;
    copy->SortingLayerID = SortingLayerID;
    copy->SortingOrder = SortingOrder;
    copy->SetEnabled(Enabled());
    return copy;
}

} // namespace Ruvadi::Engine
