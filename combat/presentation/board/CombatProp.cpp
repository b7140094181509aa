// CombatProp's placement on a character's model (the record lives with the combat character data).

#include "avatar/mesh/IAttachPointProvider.h"
#include "avatar/mesh/IAttachable.h"
#include "avatar/mesh/IMeshAssembler.h"
#include "avatar/mesh/IMeshInstance.h"
#include "avatar/mesh/SimpleAttachable.h"
#include "combat/presentation/encounters/CombatCharacterData.h"
#include "core/LogGroup.h"
#include "engine/GameObject.h"
#include "engine/ObjectCloner.h"
#include "engine/Quaternion.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"

namespace Ruvadi::Combat::Presentation
{

namespace
{

const Ruvadi::Core::LogGroup& PropLog()
{
    static const Ruvadi::Core::LogGroup& s_log =
        Ruvadi::Core::LogGroup::Create("combat.props", Ruvadi::Core::LogLevel::Error);
    return s_log;
}

} // namespace

// Makes the prop, hangs it on the model's attach point, then sets its local offset, rotation and
// id. Null means that the model, the template or the made object was missing; only the missing
// template is logged, under the model's name, which is why the model is checked first.
Avatar::Mesh::IAttachable* CombatProp::UpdateInstance(Avatar::Mesh::IMeshInstance& instance,
                                                      const Engine::GameObject* propTemplate) const
{
    Engine::GameObject* model = instance.Mesh();
    if (model == nullptr)
        return nullptr;
    if (propTemplate == nullptr)
    {
        PropLog().Error("{0} is missing a prop reference", model->Name());
        return nullptr;
    }
    Avatar::Mesh::IAttachable* attachable = CreateAttachable(model->GetRuntime(), *propTemplate);
    if (attachable == nullptr)
        return nullptr;
    // Inactive children are searched too, so a model that is switched off can still be dressed.
    // With no provider the attaching is skipped, and the prop is still placed and returned.
    if (auto* provider =
            model->GetComponentInChildren<Avatar::Mesh::IAttachPointProvider>(Engine::IncludeInactive::Yes))
        provider->Attach(_attachPointToAttachTo, *attachable);
    Engine::Transform& node = attachable->AttachTransform();
    // Set after Attach so that the record's own offset and rotation have the last word on the
    // node's local placement.
    node.LocalPosition = _localPosition;
    node.LocalRotation = Engine::Quaternion::Euler(_localRotation);
    attachable->SetId(_id);
    return attachable;
}

Avatar::Mesh::IAttachable* CombatProp::CreateAttachable(Engine::Runtime& runtime,
                                                        const Engine::GameObject& propTemplate) const
{
    Engine::GameObject* made = nullptr;
    // A template with an assembler on its root builds its own instance; any other is cloned as it
    // stands.
    if (auto* assembler = propTemplate.GetComponent<Avatar::Mesh::IMeshAssembler>())
    {
        const auto instance = assembler->CreateInstance(
            Avatar::Mesh::AbstractMeshData(Engine::Vector3{}, Engine::Quaternion::Identity(), nullptr), std::nullopt);
        made = instance != nullptr ? instance->Mesh() : nullptr;
    }
    else
        made = &Engine::ObjectCloner::Clone(runtime, propTemplate, nullptr);
    // Only the assembler branch can end here with null, as Clone returns a reference.
    if (made == nullptr)
        return nullptr;
    // An attachable on the made root wins; otherwise a simple one is added and told its attach
    // point, so the caller can treat both alike.
    if (auto* own = made->GetComponent<Avatar::Mesh::IAttachable>())
        return own;
    auto& simple = made->AddComponent<Avatar::Mesh::SimpleAttachable>();
    simple.attachpoint = _attachPointToAttachTo;
    return &simple;
}

} // namespace Ruvadi::Combat::Presentation
