/*
 * Turns the authored spawn fields into a concrete start, a placed object and the transform the
 * flight leaves from. StartOf resolves the source and its attach points as a pair, and Place
 * relies on that pair to choose between attach-point placement and plain parenting. InstanceOf
 * supplies objects from a template, while KeptEvent preserves the event for later callbacks. The
 * methods are const and hand their results back to the caller, so nothing about one event stays in
 * the shared action.
 */
#include "animation/effects/TargetedSpawnAction.h"

#include "animation/effects/SpawnPlacement.h"
#include "animation/events/IAnimEventContextList.h"
#include "animation/events/ProjectileTargetContext.h"
#include "animation/events/PropData.h"
#include "avatar/mesh/IAttachPointProvider.h"
#include "avatar/mesh/IAttachable.h"
#include "avatar/mesh/IMeshAssembler.h"
#include "core/LogGroup.h"
#include "engine/AnimationEvent.h"
#include "engine/GameObject.h"
#include "engine/ObjectCloner.h"
#include "engine/Quaternion.h"
#include "engine/Transform.h"

#include <string>

namespace Ruvadi::Animation::Effects
{

Events::ProjectileTargetContext* TargetedSpawnAction::TargetContextOf(const Engine::Transform& src,
                                                                      Events::IAnimEventContextList* ctx,
                                                                      const Core::LogGroup& log)
{
    // A null list and a list without a target context end the same way, with null and the warning,
    // so a caller needs only one null check before it stops.
    auto* targetContext = ctx != nullptr ? ctx->GetContextObject<Events::ProjectileTargetContext>(true) : nullptr;
    if (targetContext == nullptr)
        log.Warning("Skipping '{0}' since target context missing", src.Owner().Name());
    return targetContext;
}

TargetedSpawnAction::Start TargetedSpawnAction::StartOf(Engine::Transform& src) const
{
    Start start{&src, src.Owner().GetComponent<Avatar::Mesh::IAttachPointProvider>()};
    // An empty id means there is nothing to look up, and without a provider there is nobody to
    // ask. In both cases, as when no attachable matches, the start stays on src.
    if (const std::string heldId =
            Events::GetAttachableId(_attachableToSpawnOn.AssetGUID, _attachableToSpawnOnAttachPoint);
        start.Provider != nullptr && !heldId.empty())
        if (const auto held = start.Provider->GetAttachablesWithId(heldId); !held.empty() && held.front() != nullptr)
        {
            start.Source = &held.front()->AttachTransform();
            // The provider must be replaced along with the source, or placement would use the
            // model's attach points for a flight that starts at the held object. It can become
            // null here even though the model has one, and Place then takes its parenting branch.
            start.Provider = start.Source->Owner().GetComponent<Avatar::Mesh::IAttachPointProvider>();
        }
    return start;
}

Engine::Transform& TargetedSpawnAction::Place(const Start& start, Avatar::Mesh::IAttachable& attachable,
                                              Engine::Transform& object, Avatar::Mesh::AttachPoint defaultAttach,
                                              const Core::LogGroup& log) const
{
    const SpawnPlacement placement{_attachPointToSpawnAt, _attachPointRotationOverride, _localPosition, _localRotation};
    // This branch returns whatever transform the placement chose, which may differ from
    // start.Source. The branch below parents the object to the source and so returns that source
    // itself.
    if (start.Provider != nullptr)
        return placement.AtAttachPoint(*start.Provider, attachable, *start.Source, defaultAttach, ActionName(), log);
    placement.UnderRoot(object, *start.Source);
    return *start.Source;
}

Engine::GameObject* TargetedSpawnAction::InstanceOf(Engine::GameObject& templateObject) const
{
    if (auto* assembler = templateObject.GetComponent<Avatar::Mesh::IMeshAssembler>())
    {
        // Only this path can give null; the clone path returns the address of a reference. Callers
        // therefore have to check the result.
        const auto instance = assembler->CreateInstance(
            Avatar::Mesh::AbstractMeshData(Engine::Vector3{}, Engine::Quaternion::Identity(), nullptr), std::nullopt);
        return instance != nullptr ? instance->Mesh() : nullptr;
    }
    return &Engine::ObjectCloner::Clone(GetRuntime(), templateObject, nullptr);
}

std::shared_ptr<const Engine::FiredAnimationEvent> TargetedSpawnAction::KeptEvent(const Engine::FiredAnimationEvent* e)
{
    // The event is copied by value because the raw pointer carries no promise to outlive the call.
    // Shared ownership lets several callbacks hold the same copy.
    return e != nullptr ? std::make_shared<const Engine::FiredAnimationEvent>(*e) : nullptr;
}

// A field added to this base must be added here too, or clones made through this helper keep its
// default value.
void TargetedSpawnAction::CopyTargetedFieldsTo(TargetedSpawnAction& copy) const
{
    copy._attachPointToSpawnAt = _attachPointToSpawnAt;
    copy._attachPointRotationOverride = _attachPointRotationOverride;
    copy._localPosition = _localPosition;
    copy._localRotation = _localRotation;
    copy._attachableToSpawnOn = _attachableToSpawnOn;
    copy._attachableToSpawnOnAttachPoint = _attachableToSpawnOnAttachPoint;
}

} // namespace Ruvadi::Animation::Effects
