#pragma once
// The action that puts a prop on a model: its content at an attach point (or at the dispatcher's default point),
// following the point or left where it was placed, for a lifetime, with a rule for a second prop of the same id;
// optionally on a prop the model already holds. Loading the template prepares a pool of one object, so the first
// spawn does not load. Main thread only.
//
//     SpawnAttachableAction::Fields sword;
//     sword._attachable.AssetGUID = "3f2a...";
//     sword._attachPointToAttachTo = AttachPoint::Prop_R_Hand;
//     actions.AddComponent<SpawnAttachableAction>(sword);

#include "animation/events/IAnimEventAction.h"
#include "animation/events/PropData.h"
#include "boot/content/AssetReference.h"
#include "core/LogGroup.h"

namespace Ruvadi::Animation::Events
{

class SpawnAttachableAction final : public IAnimEventAction
{
public:
    // The authored fields, with their defaults.
    struct Fields
    {
        Boot::Content::AssetReference _attachable;
        Avatar::Mesh::AttachPoint _attachPointToAttachTo = Avatar::Mesh::AttachPoint::_Use_Default;
        Avatar::Mesh::AttachPoint _attachPointRotationOverride = Avatar::Mesh::AttachPoint::None;
        bool _followAttachPoint = true;
        bool _loadOnly = false;
        float _lifeTime = 0.0f; // seconds
        DuplicateIdHandlingMode _duplicateIdHandlingMode = DuplicateIdHandlingMode::DoNothing;
        bool _addAttachPointToId = false;
        Boot::Content::AssetReference _attachableToSpawnOn;
        Avatar::Mesh::AttachPoint _attachableToSpawnOnAttachPoint = Avatar::Mesh::AttachPoint::None;
    };

    SpawnAttachableAction() = default;
    explicit SpawnAttachableAction(Fields fields);

    // "vfx.spawn_attachable_action", from Error.
    [[nodiscard]] static const Core::LogGroup& Log();

    // A pool of one object for the content, unless the pooling manager already has one with an object made.
    void Load() override;
    // Whether the pool has made its object; true without content or a pooling manager.
    [[nodiscard]] bool IsLoaded() const override;
    // The prop data of the fields goes to the PropHolder on the source (or on the held prop to spawn on).
    void OnEvent(Engine::Transform* src, IAnimEventContextList* ctx, const Engine::FiredAnimationEvent* e,
                 Avatar::Mesh::AttachPoint defaultAttach) const override;

    [[nodiscard]] const Fields& GetFields() const { return m_fields; }
    // The prop data OnEvent hands to the holder.
    [[nodiscard]] PropData MakePropData() const;

private:
    Fields m_fields;
};

} // namespace Ruvadi::Animation::Events
