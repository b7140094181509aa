#pragma once
// The plain mask kind that the mask tester combines. Main thread only.

#include "avatar/AbstractMeshMask.h"

#include <string>

namespace Ruvadi::Avatar
{

class MeshMask final : public AbstractMeshMask
{
public:
    explicit MeshMask(std::string name) : AbstractMeshMask(std::move(name)) {}
};

} // namespace Ruvadi::Avatar
