#pragma once
// One instantiated model of an avatar part: made from one object template with a BodyPart, either skinned to the
// avatar's skeleton (its bones rebound by name, its own skeleton copy dropped) or hung on one of the avatar's attach
// points. It owns copies of its renderers' meshes and materials, so that the look's colours and blend weights and
// the mesh hiding of the base body never touch shared content; releasing it destroys them and its model. Logs on
// "avatar2.instance". Main thread only.
//
//     Part part(owner, vestTemplate, AvPartProto_Type::UPPER_BODY, "AVCO_FieldVest");
//     part.ApplyColors();
//     part.Release();

#include "avatar/MaskData.h"
#include "avatar/RendererData.h"
#include "protocol/heroes/AvatarPart.msg.h"

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
class GameObject;
class Transform;
} // namespace Ruvadi::Engine

namespace Ruvadi::Animation
{
class MagicaClothControl;
}

namespace Ruvadi::Avatar::Mesh
{
class IMeshAssembler;
class IMeshInstance;
} // namespace Ruvadi::Avatar::Mesh

namespace Ruvadi::Avatar
{

class AvatarInstance;
class BodyPart;
class OptionalAccessory;
struct RegionData;

class Part
{
public:
    // Instantiates at once; a failure is logged and leaves the part without a model.
    Part(AvatarInstance& owner, Engine::GameObject* objectTemplate, Protos::Gmt::AvPartProto_Type type,
         std::string partSetId);
    Part(const Part&) = delete;
    Part& operator=(const Part&) = delete;
    ~Part();

    void Instantiate();
    void ApplyWeights();
    void ApplyColors();
    void Release();
    // Rebinds every renderer's bones to the nodes of the same names under root.
    void FixBones(Engine::Transform& root);
    // Adds node and its subtree by name, depth first in child order, leaving out subtrees of attached objects.
    static void GetHierarchy(std::map<std::string, Engine::Transform*, std::less<>>& table, Engine::Transform& node);

    [[nodiscard]] bool Overlaps(const Part& part) const;
    [[nodiscard]] bool Overlaps(const RegionData& region) const;
    [[nodiscard]] bool Overlaps(std::span<const RegionData> regions) const;

    // Mesh hiding of this part's own meshes: forget the gathered masks and show every triangle again; gather one
    // (the same handle once); hide the union of the gathered masks, entry r on renderer r.
    void ResetMeshMasks();
    void AddMeshMask(MaskDataHandle data);
    void ApplyMeshMasks();
    [[nodiscard]] const std::vector<MaskDataHandle>& MeshMasksToApply() const { return m_meshMasksToApply; }

    [[nodiscard]] const std::vector<RendererData>& Renderers() const { return _renderers; }
    [[nodiscard]] std::vector<RendererData>& Renderers() { return _renderers; }
    [[nodiscard]] const BodyPart* GetBodyPart() const { return _part; }
    [[nodiscard]] Avatar::Mesh::IMeshInstance* MeshInstance() const { return _meshInstance.get(); }
    // The model's root object; null without a model.
    [[nodiscard]] Engine::GameObject* Model() const;
    [[nodiscard]] Avatar::Mesh::IMeshAssembler* MeshAssembler() const;
    // Weapons and parts with cloth never take part in the bake.
    [[nodiscard]] bool CanOptimize() const;
    // Found on the first call (active objects of the model only), then kept.
    [[nodiscard]] const std::vector<OptionalAccessory*>& OptionalAccessories();
    [[nodiscard]] Protos::Gmt::AvPartProto_Type Type() const { return _type; }
    [[nodiscard]] const std::string& Name() const { return _name; }
    [[nodiscard]] const std::string& Id() const { return _id; }

private:
    void ApplyColor(std::size_t entryIndex);

    AvatarInstance* _owner;
    Animation::MagicaClothControl* _cloth = nullptr;
    std::string _name;
    std::string _id;
    Engine::GameObject* _template;
    Protos::Gmt::AvPartProto_Type _type;
    const BodyPart* _part = nullptr;
    std::optional<std::vector<OptionalAccessory*>> _optionalAccessories;
    std::vector<MaskDataHandle> m_meshMasksToApply;
    std::vector<RendererData> _renderers;
    std::shared_ptr<Avatar::Mesh::IMeshInstance> _meshInstance;
    bool m_released = false;
};

} // namespace Ruvadi::Avatar
