/*
 * Finds a part's assembler, tests whether two parts cover common regions, and copies a part. The
 * overlap tests compare regions pair by pair and stop at the first hit, so a part without regions
 * overlaps nothing.
 */
#include "avatar/BodyPart.h"

#include "avatar/mesh/IMeshAssembler.h"
#include "engine/GameObject.h"

namespace Ruvadi::Avatar
{

Avatar::Mesh::IMeshAssembler* BodyPart::MeshAssembler() const
{
    return IsDestroyed() ? nullptr : Owner().GetComponent<Avatar::Mesh::IMeshAssembler>();
}

bool BodyPart::Overlaps(const BodyPart& comparePart) const
{
    for (const RegionData& theirs : comparePart.Regions)
        if (Overlaps(theirs))
            return true;
    return false;
}

bool BodyPart::Overlaps(const RegionData& region) const
{
    for (const RegionData& mine : Regions)
        if (mine.Overlaps(region))
            return true;
    return false;
}

std::shared_ptr<Engine::Component> BodyPart::Clone() const
{
    auto copy = std::make_shared<BodyPart>();
    copy->_type = _type;
    copy->_objectGUID = _objectGUID;
    copy->_attachAt = _attachAt;
    copy->_blendShapes = _blendShapes;
    copy->_materials = _materials;
    // The region set and the default mask are shared with the original, while the lists are
    // copied. A new content field must be added here too, or copies lose it.
    copy->BodyPartRegionSet = BodyPartRegionSet;
    copy->CustomDefaultMeshMask = CustomDefaultMeshMask;
    copy->Regions = Regions;
    return copy;
}

} // namespace Ruvadi::Avatar
