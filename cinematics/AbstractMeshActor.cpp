/*
 * Builds the model of a mesh actor for one playback and plugs it into the shared animation base.
 * DoInstantiate makes an Instance, whose constructor calls Create; outside a simulation that comes
 * back through MakeObject to CreateMesh. CreateMesh then hands the model's animator and object to
 * the base, which applies the pose, scale and visibility it has kept. Dispose takes this apart in
 * a fixed order, and a disposed instance makes no new model.
 */
#include "cinematics/AbstractMeshActor.h"

#include "avatar/mesh/IDisposable.h"
#include "avatar/mesh/SimpleMeshAssembler.h"
#include "cinematics/MeshActorUtil.h"
#include "cinematics/api/Cutscene.h"
#include "cinematics/api/IPlaybackContext.h"
#include "cinematics/api/RootMotionCancel.h"
#include "core/Format.h"
#include "core/MiscHelper.h"
#include "engine/GameObject.h"
#include "engine/LayerMask.h"
#include "engine/Runtime.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Transform.h"
#include "engine/tween/Animator.h"

#include <string>

namespace Ruvadi::Cinematics
{

using Engine::IncludeInactive;

std::string AbstractMeshActor::GetActorName(bool ignoreCharInfo) const
{
    const std::string name = GetAbstractActorName();
    if (ignoreCharInfo)
        return StripMeshPrefix(name);
    const std::string key = GetLocalizedNameKey(name, Ruvadi::UI::Framework::CharacterFieldEnum::HeroName);
    return key.empty() ? StripMeshPrefix(name) : key;
}

std::unique_ptr<AbstractActorInstance> AbstractMeshActor::DoInstantiate(IPlaybackContext& context)
{
    return std::make_unique<Instance>(*this, context);
}

AbstractMeshActor::Instance::Instance(const AbstractMeshActor& actor, IPlaybackContext& ctx)
    : AnimatedActorInstance(actor, ctx, true), m_actor(actor)
{
    // Called here and not in the base constructor, because Create reaches the virtual MakeObject,
    // which needs this class in place and m_actor bound.
    Create();
}

AbstractMeshActor::Instance::~Instance()
{
    Dispose();
}

void AbstractMeshActor::Instance::CreateMesh(Engine::GameObject* root)
{
    if (root == nullptr || Disposed())
        return;
    const int layer = ActorLayers::CharacterLayerIndex(m_actor);
    m_mesh = m_actor.CreateMeshInstance(root, std::string(Engine::LayerMask::LayerToName(layer)));
    Engine::GameObject* model = m_mesh != nullptr ? m_mesh->Mesh() : nullptr;
    if (model == nullptr)
    {
        Engine::GameObject& missing =
            root->GetRuntime().CreateObject(Core::Format("[missing:{0}]", m_actor.Owner().Name()));
        missing.GetTransform().SetParent(&root->GetTransform());
        missing.AddComponent<Avatar::Mesh::SimpleMeshInstance>();
        m_mesh = missing.GetComponentShared<Avatar::Mesh::SimpleMeshInstance>();
        model = &missing;
    }
    Core::MiscHelper::SetLayerRecursively(model, layer);
    // Inactive children are searched too, so an animator on a hidden part is still found.
    if (auto* animator = model->GetComponentInChildren<Engine::Animator>(IncludeInactive::Yes))
    {
        UseAnimator(*animator);
        Core::MiscHelper::GetOrAddComponent<RootMotionCancel>(animator->Owner());
    }
    for (auto* skinned : model->GetComponentsInChildren<Engine::SkinnedMeshRenderer>(IncludeInactive::Yes))
        skinned->UpdateWhenOffscreen = true;
    UseObject(*model);
    MeshActorUtil::SetAnimationJobFns(m_mesh.get(), Helper());
}

void AbstractMeshActor::Instance::Dispose()
{
    // The flag is set by the base Dispose at the end, so a second call, such as the destructor's
    // after an explicit Dispose, stops here.
    if (Disposed())
        return;
    // The helper, the model, then the actions.
    DisposeHelper();
    if (m_mesh != nullptr)
    {
        if (auto* disposable = dynamic_cast<Avatar::Mesh::IDisposable*>(m_mesh.get()))
            disposable->Dispose();
        m_mesh.reset();
    }
    AnimatedActorInstance::Dispose();
}

} // namespace Ruvadi::Cinematics
