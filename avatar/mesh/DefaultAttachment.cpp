/*
 * Makes a prop with its own assembler and attaches it through the provider on a new model's root,
 * stopping without a message as soon as a needed piece is absent.
 */
#include "avatar/mesh/DefaultAttachment.h"

#include "avatar/mesh/IAttachPointProvider.h"
#include "avatar/mesh/IMeshAssembler.h"
#include "avatar/mesh/IMeshInstance.h"
#include "avatar/mesh/SimpleAttachable.h"
#include "engine/GameObject.h"

namespace Ruvadi::Avatar::Mesh
{

void DefaultAttachment::SetInstanceData(IMeshInstance& instance)
{
    Engine::GameObject* root = instance.Mesh();
    if (root == nullptr || MeshAssembler == nullptr)
        return;
    auto* provider = root->GetComponent<IAttachPointProvider>();
    // Tested before the prop is made, so a model without a provider leaves no stray prop in the
    // scene.
    if (provider == nullptr)
        return;
    const AbstractMeshData placement({}, Engine::Quaternion::Identity(), nullptr);
    const std::shared_ptr<IMeshInstance> prop = MeshAssembler->CreateInstance(placement, std::nullopt);
    if (prop == nullptr || prop->Mesh() == nullptr)
        return;
    auto& attachable = prop->Mesh()->AddComponent<SimpleAttachable>();
    provider->Attach(Type, attachable);
}

} // namespace Ruvadi::Avatar::Mesh
