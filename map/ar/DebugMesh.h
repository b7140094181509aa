#pragma once
// On the debug-mesh template: shows one mesh copy of the room scan through the object's mesh filter (and renderer,
// when it has one). The development tools draw a faint yellow box over the copy's bounds while it is selected.
// Main thread only.

#include "engine/Color.h"
#include "engine/Component.h"
#include "map/api/TMesh.h"

namespace Ruvadi::Map::AR
{

class DebugMesh final : public Engine::Component
{
public:
    static constexpr Engine::Color kBoundsColour{1.0f, 0.92f, 0.016f, 0.1f};

    void Init(const TMesh& mesh);
    [[nodiscard]] const TMesh& Mesh() const { return m_mesh; }

private:
    TMesh m_mesh;
};

} // namespace Ruvadi::Map::AR
