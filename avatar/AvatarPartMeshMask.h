#pragma once
// The mask kind of the base body's region sets and of a part's own default mask: a mask of the whole base body.
// BodyPartId is content's own label; nothing at run time reads it. Main thread only.

#include "avatar/AbstractMeshMask.h"

#include <string>

namespace Ruvadi::Avatar
{

class AvatarPartMeshMask final : public AbstractMeshMask
{
public:
    explicit AvatarPartMeshMask(std::string name) : AbstractMeshMask(std::move(name)) {}

    std::string BodyPartId;
};

} // namespace Ruvadi::Avatar
