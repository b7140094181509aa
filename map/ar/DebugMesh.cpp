/*
 * Stores the given mesh, converts it once and hands that one result to the owner's mesh filter and
 * renderer, skipping whichever is absent.
 */
#include "map/ar/DebugMesh.h"

#include "engine/GameObject.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"

namespace Ruvadi::Map::AR
{

void DebugMesh::Init(const TMesh& mesh)
{
    m_mesh = mesh;
    auto shown = m_mesh.ToMesh();
    if (auto* filter = Owner().GetComponent<Engine::MeshFilter>())
        filter->SharedMesh = shown;
    if (auto* renderer = Owner().GetComponent<Engine::MeshRenderer>())
        renderer->SetMesh(shown);
}

} // namespace Ruvadi::Map::AR
