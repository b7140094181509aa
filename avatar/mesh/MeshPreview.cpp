/*
 * Defines only the default constructor; the fields keep their header initialisers.
 */
#include "avatar/mesh/MeshPreview.h"

namespace Ruvadi::Avatar::Mesh
{

MeshPreview::MeshPreview() = default;

} // namespace Ruvadi::Avatar::Mesh
