/*
 * Builds one worn model from its template, gives it its own meshes and materials, ties it to the
 * owner's skeleton or attach point, and takes it all down on release. The constructor runs the
 * whole build, and the renderer list it fills is what later calls work on: weights and bones by
 * renderer, colours by the material copy's name, masks by position. A build that fails early
 * leaves that list empty and the model null, which the later calls allow for. Masks are gathered
 * one by one and take effect only when applied; a reset begins the next round.
 */
#include "avatar/Part.h"

#include "animation/api/MagicaClothControl.h"
#include "avatar/AvatarColliders.h"
#include "avatar/AvatarInstance.h"
#include "avatar/AvatarTemplates.h"
#include "avatar/BodyPart.h"
#include "avatar/OptionalAccessory.h"
#include "avatar/TriangleFilter.h"
#include "avatar/mesh/IAttachPointProvider.h"
#include "avatar/mesh/IAttachable.h"
#include "avatar/mesh/IDisposable.h"
#include "avatar/mesh/IMeshAssembler.h"
#include "avatar/mesh/SimpleAttachable.h"
#include "avatar/mesh/SimpleMeshAssembler.h"
#include "core/Singleton.h"
#include "engine/Cloth.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/Runtime.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Transform.h"
#include "engine/tween/Animator.h"
#include "state/api/IGmtManager.h"

#include <algorithm>

namespace Ruvadi::Avatar
{

namespace
{

// Instantiate appends this to the name of a material copy and ApplyColors to the name it looks
// for, so both have to use the same text or no colour finds its material.
constexpr std::string_view kInstanceSuffix = " (Instance)";

// A destroyed owner gives empty text, so its object is not asked for an id just to write a log
// line.
std::string OwnerText(const AvatarInstance& owner)
{
    return owner.IsDestroyed() ? std::string() : std::to_string(owner.Owner().InstanceId());
}

// Red from bits 16 to 23, green from 8 to 15, blue from 0 to 7; the top byte is ignored.
Engine::Color ColorOfRgb(std::int32_t rgb)
{
    // The unsigned cast keeps a set top bit from spreading in the shifts. 0xFF8000 gives 255, 128
    // and 0, so about (1.0, 0.502, 0.0).
    const auto bits = static_cast<std::uint32_t>(rgb);
    return Engine::Color{static_cast<float>((bits >> 16U) & 0xFFU) / 255.0f,
                         static_cast<float>((bits >> 8U) & 0xFFU) / 255.0f, static_cast<float>(bits & 0xFFU) / 255.0f,
                         1.0f};
}

} // namespace

// A failed build is logged and not reported to the caller; the part then exists without a model,
// and Model() giving null is the sign of it.
Part::Part(AvatarInstance& owner, Engine::GameObject* objectTemplate, Protos::Gmt::AvPartProto_Type type,
           std::string partSetId)
    : _owner(&owner), _name(objectTemplate != nullptr ? objectTemplate->Name() : std::string()),
      _id(std::move(partSetId)), _template(objectTemplate), _type(type)
{
    AvatarInstance::Log().Debug("{0} - {1}: creating part {2}", OwnerText(owner), owner.PlayerId(), _name);
    Instantiate();
}

// Release may have been called by hand before; the flag keeps the destructor from running it a
// second time.
Part::~Part()
{
    if (!m_released)
        Release();
}

// Three failures end the build with a log line: no template, no BodyPart on it, no mesh from the
// assembler. Otherwise the order is fixed: make the model, copy meshes and materials for each
// renderer, then skin or attach it, because weights and bones are set through the renderer list
// filled before.
void Part::Instantiate()
{
    if (_template == nullptr)
    {
        AvatarInstance::Log().Error("Failed to load assets for part {0}", _name);
        return;
    }
    _part = _template->GetComponent<BodyPart>();
    if (_part == nullptr)
    {
        AvatarInstance::Log().Error("Prefab '{0}' for '{1}' contains no BodyPart", _template->Name(), _name);
        return;
    }
    Engine::GameObject& ownerObject = _owner->Owner();
    // The owner's transform stays reset while the model is made and attached. Both ways out below
    // this line restore it, and a new early return would have to do the same.
    const AvatarInstance::TransformRestoreData restore = AvatarInstance::ResetTransform(ownerObject);

    // No attach point means that the model is skinned to the owner's bones, and only then is the
    // owner's transform passed to the assembler. Other models are handed to the attach provider
    // further down.
    const bool skinned = _part->AttachAt() == Avatar::Mesh::AttachPoint::None;
    Avatar::Mesh::IMeshAssembler* assembler = _part->MeshAssembler();
    if (assembler != nullptr)
        _meshInstance =
            assembler->CreateInstance(Avatar::Mesh::AbstractMeshData({}, Engine::Quaternion::Identity(),
                                                                     skinned ? &ownerObject.GetTransform() : nullptr),
                                      std::nullopt);
    // A missing assembler, an empty result and an instance without a mesh all become a null model
    // here and share one failure path.
    Engine::GameObject* model = _meshInstance != nullptr ? _meshInstance->Mesh() : nullptr;
    if (model == nullptr)
    {
        AvatarInstance::Log().Error("Prefab '{0}' for '{1}' did not instantiate a mesh", _template->Name(), _name);
        _meshInstance.reset();
        AvatarInstance::RestoreTransform(restore, ownerObject);
        return;
    }
    model->SetName(_owner->PlayerId() + " - " + _name);
    Engine::Runtime& runtime = model->GetRuntime();

    if (auto* animator = model->GetComponentInChildren<Engine::Animator>(Engine::IncludeInactive::Yes))
        runtime.Destroy(*animator);

    // Inactive renderers and those without a readable mesh get an entry too, because
    // ApplyMeshMasks pairs mask entries with this list by position.
    for (Engine::SkinnedMeshRenderer* renderer :
         model->GetComponentsInChildren<Engine::SkinnedMeshRenderer>(Engine::IncludeInactive::Yes))
    {
        RendererData data;
        data.MeshRenderer = Engine::MakeWeakRef(renderer);
        renderer->UpdateWhenOffscreen = true;
        Engine::Mesh* shared = renderer->SharedMesh();
        if (shared != nullptr && shared->IsReadable())
        {
            // The copy belongs to this part, so hiding triangles does not touch the mesh that
            // other models of the template use. The index list and the sub-mesh starts are
            // recorded now, while nothing is hidden yet.
            data.meshInstance = std::make_shared<Engine::Mesh>(*shared);
            data.triangles = data.meshInstance->Triangles();
            for (int subMesh = 0; subMesh < data.meshInstance->SubMeshCount(); ++subMesh)
                data.submeshIndices.push_back(
                    static_cast<std::int32_t>(data.meshInstance->GetSubMesh(subMesh).IndexStart));
            renderer->SetSharedMesh(data.meshInstance);
        }
        else
        {
            // The renderer keeps the shared mesh and its entry has no mesh copy. A renderer with
            // no mesh at all comes here as well.
            AvatarInstance::Log().Warning(
                "BodyPart [{0}]'s mesh is not set to read write... Enable the read/write flag on the fbx's import "
                "settings to enable mesh hiding.",
                _name);
        }
        std::vector<std::shared_ptr<Engine::Material>> copies;
        for (const auto& material : renderer->SharedMaterials())
        {
            // A null slot is kept as null and not dropped, so the materials after it keep their
            // index.
            if (material == nullptr)
            {
                AvatarInstance::Log().Warning("Shared material on part {0} is null.", _name);
                copies.push_back(nullptr);
                continue;
            }
            auto copy = material->Clone();
            // A material named Skin becomes "Skin (Instance)".
            copy->SetName(material->Name() + std::string(kInstanceSuffix));
            copies.push_back(std::move(copy));
        }
        renderer->SetSharedMaterials(copies);
        data.MaterialInstances = std::move(copies);
        if (!renderer->Bones.empty())
        {
            std::vector<std::string> names;
            names.reserve(renderer->Bones.size());
            // The names are taken while the bones still belong to the model's own skeleton;
            // FixBones later looks them up in the owner's. A null bone still takes a slot, since
            // the mesh refers to bones by their position in the list.
            for (const Engine::Transform* bone : renderer->Bones)
                names.push_back(bone != nullptr ? bone->Owner().Name() : std::string());
            data.Bones = std::move(names);
        }
        _renderers.push_back(std::move(data));
    }

    if (skinned)
    {
        ApplyWeights();
        if (Engine::Transform* root = _owner->Root())
            FixBones(*root);
        // The model's own skeleton goes after FixBones, which reads the recorded names and moves
        // the renderers to the owner's bones. Only the first direct child named Root is removed,
        // and the loop ends there, so it does not walk on over a child list that the removal may
        // have changed.
        for (Engine::Transform* child : model->GetTransform().Children())
            if (child->Owner().Name() == "Root")
            {
                runtime.Destroy(child->Owner());
                break;
            }
    }
    else if (Avatar::Mesh::IAttachPointProvider* provider = _owner->AttachProvider())
    {
        // An attached part gets weights and the owner's bones only when the template's collider
        // component asks for them; without that component it is simply attached.
        if (const auto* colliders = _template->GetComponent<AvatarPartColliders>())
        {
            if (colliders->AttachWithWeights)
            {
                ApplyWeights();
                if (Engine::Transform* root = _owner->Root())
                    FixBones(*root);
            }
            if (auto* cloth = model->GetComponentInChildren<Engine::Cloth>(Engine::IncludeInactive::Yes))
            {
                // The capsules come from the owner's object, and a wanted collider without a match
                // is passed over. The cloth is switched on after its list is filled, and also when
                // nothing was found to fill it with.
                if (const auto* info = ownerObject.GetComponent<AvatarColliderInfo>())
                    for (const AvatarPartColliderInfo& wanted : colliders->PartColliders)
                        if (Engine::CapsuleCollider* body = info->GetMatchingCollider(wanted.ColliderInfo))
                            cloth->CapsuleColliders.push_back(Engine::MakeWeakRef(body));
                cloth->SetEnabled(true); // headless there is nothing more to start
            }
        }
        // An attachable already on the model is used again instead of adding a second one.
        auto* attachable = model->GetComponent<Mesh::SimpleAttachable>();
        if (attachable == nullptr)
            attachable = &model->AddComponent<Mesh::SimpleAttachable>();
        // The id is set before Attach, so the provider is handed an attachable that already
        // carries it.
        if (model->GetComponent<Mesh::SimpleMeshInstance>() != nullptr)
            attachable->SetId(_part->AssetGUID());
        provider->Attach(_part->AttachAt(), *attachable);
    }

    // Looked for on the model's top object only. A find makes CanOptimize answer false and gives
    // Release the cloths to destroy.
    _cloth = model->GetComponent<Animation::MagicaClothControl>();
    AvatarInstance::RestoreTransform(restore, ownerObject);
    AvatarInstance::Log().Debug("{0} - {1}: Part {2} has finished loading.", OwnerText(*_owner), _owner->PlayerId(),
                                _name);
}

// Maps names to nodes, parents before children. A node that carries an attachable is left out with
// its whole subtree, so a model hung on the skeleton cannot lend its own bones to a body part
// through an equal name. When a name occurs twice, emplace keeps the node met first.
void Part::GetHierarchy(std::map<std::string, Engine::Transform*, std::less<>>& table, Engine::Transform& node)
{
    for (const auto& component : node.Owner().Components())
        if (dynamic_cast<const Avatar::Mesh::IAttachable*>(component.get()) != nullptr)
            return;
    table.emplace(node.Owner().Name(), &node);
    for (Engine::Transform* child : node.Children())
        GetHierarchy(table, *child);
}

// Points the renderers at the bones under the given root that bear the recorded names. The names
// stay recorded afterwards, so the call can be repeated with another root; renderers that are gone
// or had no bones are passed over.
void Part::FixBones(Engine::Transform& root)
{
    for (RendererData& data : _renderers)
    {
        Engine::SkinnedMeshRenderer* renderer = data.MeshRenderer.Get();
        if (renderer == nullptr || !data.Bones)
            continue;
        std::map<std::string, Engine::Transform*, std::less<>> table;
        GetHierarchy(table, root);
        std::vector<Engine::Transform*> bones;
        bones.reserve(data.Bones->size());
        for (const std::string& name : *data.Bones)
        {
            const auto found = table.find(name);
            if (found == table.end())
            {
                AvatarInstance::Log().Warning("Bone {0} not found in root hierarchy", name);
                // A missing bone keeps its slot: for Hips, Tail, Spine under a root without Tail
                // the list is Hips, null, Spine, and Spine stays at index 2. Dropping the slot
                // would tie the mesh to the wrong bones from there on.
                bones.push_back(nullptr);
                continue;
            }
            bones.push_back(found->second);
        }
        renderer->Bones = std::move(bones);
    }
}

// Sets the owner's current weights on the renderers, not on the meshes. A repeated call overwrites
// the values set before, so it can follow a change of the owner's weights.
void Part::ApplyWeights()
{
    if (_part == nullptr)
        return;
    for (RendererData& data : _renderers)
    {
        Engine::SkinnedMeshRenderer* renderer = data.MeshRenderer.Get();
        if (renderer == nullptr)
            continue;
        const Engine::Mesh* mesh = renderer->SharedMesh();
        if (mesh == nullptr)
        {
            AvatarInstance::Log().Warning("Part {0}, Renderer {1} has no shared mesh", _name, renderer->Owner().Name());
            continue;
        }
        for (const BodyPart::BlendShapeEntry& entry : _part->BlendShapes())
        {
            // One entry list serves all renderers of the part, so a mesh without the named shape
            // is normal and is passed over without a log line. The unsigned cast also puts a
            // negative shape value out of range.
            const int index = mesh->GetBlendShapeIndex(entry.Name());
            const auto shape = static_cast<std::size_t>(entry.Shape());
            if (index >= 0 && shape < _owner->BlendshapeWeights().size())
                renderer->SetBlendShapeWeight(index, static_cast<float>(_owner->BlendshapeWeights()[shape]));
        }
    }
}

// Tries each material entry of the BodyPart on all material copies of all renderers and sets one
// property where the name matches. The colour id comes from the owner: by this part's set id for
// the category PART, otherwise by the category's position in the owner's list.
void Part::ApplyColors()
{
    if (_part == nullptr)
        return;
    const auto* templates = Core::Singleton<State::IGmtManager>::Get(); // none: said below
    if (templates == nullptr)
    {
        AvatarInstance::Log().Warning("No GMT Manager!");
        return;
    }
    const auto& gmt = *templates;
    for (const BodyPart::MaterialEntry& entry : _part->Materials())
    {
        const std::string wantedName = entry.MaterialName() + std::string(kInstanceSuffix);
        for (RendererData& data : _renderers)
            for (std::size_t index = 0; index < data.MaterialInstances.size(); ++index)
            {
                Engine::Material* material = data.MaterialInstances[index].get();
                if (material == nullptr)
                {
                    AvatarInstance::Log().Warning("Material instance with index {0} in part {1} is null", index, _name);
                    continue;
                }
                if (material->Name() != wantedName)
                    continue;
                std::string colorId;
                if (entry.Category() == Protos::Gmt::AvColorProto_Category::PART)
                {
                    const auto found = _owner->ColorCollectableRefs().find(_id);
                    if (found != _owner->ColorCollectableRefs().end())
                        colorId = found->second;
                }
                else if (const auto category = static_cast<std::size_t>(entry.Category());
                         category < _owner->ColorCategoryRef().size())
                    colorId = _owner->ColorCategoryRef()[category];
                // No colour was chosen, which is no error: the property keeps the value it has,
                // from the template or from an earlier call.
                if (colorId.empty())
                    continue;
                const Protos::Gmt::AvColorProto* color = AvatarTemplates::GetColor(gmt, colorId);
                // An id that finds no template and a template with no colour kind set are reported
                // alike, and the next material is tried.
                if (color == nullptr || color->ColorTypeCase() == Protos::Gmt::AvColorProto::ColorTypeOneofCase::None)
                {
                    AvatarInstance::Log().Error("Could not find color proto for category {0} to apply to {1}",
                                                static_cast<int>(entry.Category()), _name);
                    continue;
                }
                if (color->ColorTypeCase() != Protos::Gmt::AvColorProto::ColorTypeOneofCase::BasicColor)
                    continue; // a colour of the material kind sets nothing
                const auto& basic = color->BasicColor();
                // The index counts from 0 while the field names count from 1: 1 takes Rgb2, 2
                // takes Rgb3, and other values, 0 among them, take Rgb.
                const std::int32_t rgb = entry.ColorProtoIndex() == 1   ? basic.Rgb2
                                         : entry.ColorProtoIndex() == 2 ? basic.Rgb3
                                                                        : basic.Rgb;
                material->SetColor(entry.PropertyName(), ColorOfRgb(rgb));
                AvatarInstance::Log().Trace(
                    "Set color - Part: {0}, Property: {1}, Color Proto Name: {2}, Material instance: {3}/{4}", _name,
                    entry.PropertyName(), colorId, std::to_string(reinterpret_cast<std::uintptr_t>(material)),
                    material->Name());
            }
    }
}

// Destroys what the build made and only forgets the template, which the part does not own. Handles
// and lists are emptied on the way, so a further call finds nothing more to destroy.
void Part::Release()
{
    m_released = true;
    AvatarInstance::Log().Debug("Releasing part {0}", _name);
    _template = nullptr;
    if (_cloth != nullptr)
    {
        // The cloths go before the model, since they are reached through a control that sits on
        // it.
        for (Engine::Cloth* cloth : _cloth->GetAllBaseCloths())
            if (cloth != nullptr && !cloth->IsDestroyed())
                cloth->GetRuntime().Destroy(*cloth);
        _cloth = nullptr;
    }
    for (RendererData& data : _renderers)
    {
        // The renderer holds the material and mesh copies as well, so both sides have to let go
        // before the memory is freed. The weak reference gives null when the renderer is already
        // gone.
        data.MaterialInstances.clear();
        data.meshInstance.reset();
        if (Engine::SkinnedMeshRenderer* renderer = data.MeshRenderer.Get())
        {
            renderer->SetSharedMaterials({});
            renderer->SetSharedMesh(nullptr);
        }
    }
    _renderers.clear();
    if (_meshInstance != nullptr)
    {
        // An instance that can dispose of itself is left to do so; for others the model is
        // destroyed here, unless that has already happened.
        if (auto* disposable = dynamic_cast<Avatar::Mesh::IDisposable*>(_meshInstance.get()))
            disposable->Dispose();
        else if (Engine::GameObject* model = _meshInstance->Mesh(); model != nullptr && !model->IsDestroyed())
            model->GetRuntime().Destroy(*model);
        _meshInstance.reset();
    }
    // The cached pointers lead into the model just given up. After the reset the next request
    // searches again and, with no model, gets an empty list.
    _optionalAccessories.reset();
}

Engine::GameObject* Part::Model() const
{
    return _meshInstance != nullptr ? _meshInstance->Mesh() : nullptr;
}

Avatar::Mesh::IMeshAssembler* Part::MeshAssembler() const
{
    return _part != nullptr ? _part->MeshAssembler() : nullptr;
}

// Weapons and parts with a cloth control are excluded. The control is known only from the end of
// Instantiate until Release, so the answer counts only in between.
bool Part::CanOptimize() const
{
    return _type != Protos::Gmt::AvPartProto_Type::MELEE_WEAPON &&
           _type != Protos::Gmt::AvPartProto_Type::RANGED_WEAPON && _cloth == nullptr;
}

// Searches the model once and keeps the result, even an empty one. Accessories that were inactive
// at the first call stay missing from the list, and the returned reference is to the cache that
// Release drops.
const std::vector<OptionalAccessory*>& Part::OptionalAccessories()
{
    if (!_optionalAccessories)
    {
        Engine::GameObject* model = Model();
        _optionalAccessories = model != nullptr
                                   ? model->GetComponentsInChildren<OptionalAccessory>(Engine::IncludeInactive::No)
                                   : std::vector<OptionalAccessory*>();
    }
    return *_optionalAccessories;
}

// Asks the BodyParts of the two templates and compares no geometry, so parts whose models were
// never made can still overlap. A part without a BodyPart overlaps nothing.
bool Part::Overlaps(const Part& part) const
{
    return _part != nullptr && part._part != nullptr && _part->Overlaps(*part._part);
}

bool Part::Overlaps(const RegionData& region) const
{
    return _part != nullptr && _part->Overlaps(region);
}

// Stops at the first region that overlaps; an empty list gives false.
bool Part::Overlaps(std::span<const RegionData> regions) const
{
    return std::any_of(regions.begin(), regions.end(), [this](const RegionData& region) { return Overlaps(region); });
}

// Both steps are needed: ApplyMeshMasks returns at once on an empty list, so clearing the list
// alone would leave earlier masks on the renderers.
void Part::ResetMeshMasks()
{
    m_meshMasksToApply.clear();
    for (RendererData& data : _renderers)
        data.RemoveMeshMasks();
}

// Only gathers; the renderers are unchanged until ApplyMeshMasks. Two handles with equal bits are
// both kept, which costs one more merge and leaves the union the same.
void Part::AddMeshMask(MaskDataHandle data)
{
    if (data == nullptr ||
        std::find(m_meshMasksToApply.begin(), m_meshMasksToApply.end(), data) != m_meshMasksToApply.end())
        return;
    m_meshMasksToApply.push_back(std::move(data));
}

// The mask added first sets the entry count and bit lengths of the union, so the order of the
// AddMeshMask calls matters when masks differ in size.
void Part::ApplyMeshMasks()
{
    if (m_meshMasksToApply.empty())
        return;
    const MaskDataHandle combined = CombineMeshMaskDatas(m_meshMasksToApply);
    if (combined == nullptr)
        return;
    // With 2 mask entries and 3 renderers the third renderer is left as it is; with more entries
    // than renderers the surplus is ignored.
    const std::size_t count = std::min(combined->size(), _renderers.size());
    for (std::size_t r = 0; r < count; ++r)
        if ((*combined)[r] != nullptr)
            _renderers[r].ApplyMeshMaskData(*(*combined)[r]);
}

} // namespace Ruvadi::Avatar
