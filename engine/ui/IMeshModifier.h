#pragma once
// A component that rewrites the mesh of the graphic on its object after the graphic has built it; modifiers run in
// component order. Main thread only.

namespace Ruvadi::Engine
{

class VertexHelper;

class IMeshModifier
{
public:
    virtual ~IMeshModifier() = default;

    virtual void ModifyMesh(VertexHelper& mesh) = 0;
};

} // namespace Ruvadi::Engine
