#pragma once
// The rig data asset of the asset-data module: the body measures of each animation rig type. The type itself lives
// with the animation rig types (animation/api/RigData.h), which the character parameters read; these are its names
// here. A plain value; any thread.

#include "animation/api/RigData.h"

namespace Ruvadi::Boot::Content
{

using Animation::AnimationRigType;
using Animation::RigData;
using Animation::RigDef;
using Animation::RigDefKey;

} // namespace Ruvadi::Boot::Content
