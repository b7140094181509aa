#pragma once
// Marks a text field as the path of a node inside an assembler's model (its TransformMesh), for the tools that offer
// node names. An inert marker: nothing at run time reads it.

namespace Ruvadi::Avatar::Mesh
{

struct MeshAssemblerTransformAttribute
{
};

} // namespace Ruvadi::Avatar::Mesh
