#pragma once
// The content side of a wearable or holdable avatar part: a component on the root of every part's object template
// saying what the part is (its type), how its model is made (the assembler) and where it goes (an attach point, or
// None for a part skinned to the avatar's skeleton), which blend shapes of its meshes follow the avatar's weights,
// which of its materials take a colour of the look, and which body regions it covers. On the base body it also
// carries the per-region masks of the body's mesh. All fields are set in content; the code only reads them. Main
// thread only.
//
//     auto& part = vestTemplate.AddComponent<BodyPart>();
//     part.SetType(AvPartProto_Type::UPPER_BODY);
//     part.Regions.push_back({BodyRegion::Torso, {{true}}, false, RegionData::Side::Both});

#include "avatar/RegionData.h"
#include "avatar/mesh/AttachPoint.h"
#include "engine/Component.h"
#include "protocol/heroes/AvatarBlendShape.msg.h"
#include "protocol/heroes/AvatarColor.msg.h"
#include "protocol/heroes/AvatarPart.msg.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Ruvadi::Avatar::Mesh
{
class IMeshAssembler;
}

namespace Ruvadi::Avatar
{

class AvatarPartMeshMask;
class BodyPartRegionSet;

class BodyPart final : public Engine::Component
{
public:
    static constexpr const char* kTypeName = "Ruvadi.Avatar2.BodyPart";
    static constexpr const char* kModuleName = "ruvadi_avatar";

    // A blend shape of the part's meshes (by its name inside the mesh) driven by one of the avatar's weights.
    struct BlendShapeEntry
    {
        Protos::Gmt::BlendShape _shape = Protos::Gmt::BlendShape::NO_BLENDSHAPE;
        std::string _blendShapeName;

        [[nodiscard]] Protos::Gmt::BlendShape Shape() const { return _shape; }
        [[nodiscard]] const std::string& Name() const { return _blendShapeName; }
    };

    // A material of the part (by its name in the template) that takes the look's colour of a category.
    struct MaterialEntry
    {
        Protos::Gmt::AvColorProto_Category _category = Protos::Gmt::AvColorProto_Category::UNSET;
        std::string _materialName;
        std::string _propertyName = "_Color";
        // Which of the colour's three values: 1 the second, 2 the third, anything else the first.
        std::int32_t _colorProtoIndex = 0;

        [[nodiscard]] Protos::Gmt::AvColorProto_Category Category() const { return _category; }
        [[nodiscard]] const std::string& MaterialName() const { return _materialName; }
        [[nodiscard]] const std::string& PropertyName() const { return _propertyName; }
        [[nodiscard]] std::int32_t ColorProtoIndex() const { return _colorProtoIndex; }
    };

    [[nodiscard]] Protos::Gmt::AvPartProto_Type Type() const { return _type; }
    [[nodiscard]] const std::string& AssetGUID() const { return _objectGUID; }
    // The factory that makes the part's model: the assembler component on the same object; null without one.
    [[nodiscard]] Avatar::Mesh::IMeshAssembler* MeshAssembler() const;
    [[nodiscard]] Avatar::Mesh::AttachPoint AttachAt() const { return _attachAt; }
    [[nodiscard]] std::span<const BlendShapeEntry> BlendShapes() const { return _blendShapes; }
    [[nodiscard]] std::span<const MaterialEntry> Materials() const { return _materials; }

    // Any region of comparePart overlaps any region of this part.
    [[nodiscard]] bool Overlaps(const BodyPart& comparePart) const;
    // Any region of this part overlaps region.
    [[nodiscard]] bool Overlaps(const RegionData& region) const;

    // Content: set once when the template is built.
    Protos::Gmt::AvPartProto_Type _type = Protos::Gmt::AvPartProto_Type::UNSET;
    std::string _objectGUID;
    Avatar::Mesh::AttachPoint _attachAt = Avatar::Mesh::AttachPoint::None;
    std::vector<BlendShapeEntry> _blendShapes;
    std::vector<MaterialEntry> _materials;
    std::shared_ptr<Avatar::BodyPartRegionSet> BodyPartRegionSet;
    std::shared_ptr<Avatar::AvatarPartMeshMask> CustomDefaultMeshMask; // may be null
    std::vector<RegionData> Regions;

    // A copy with the same content, for a copy of the object (the base body is copied with its parts).
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;
};

} // namespace Ruvadi::Avatar
