#pragma once
// What a prop holder is asked to spawn or remove and how: the prop's content (GUID or address), the point it goes
// to, whether its id carries that point, how a second prop of the same id is handled, its lifetime and the features
// in which a permanent prop shows. Plain values; main thread (the holder reads it).
//
//     PropData sword;
//     sword.PropId = "3f2a...";
//     sword.AttachPointToAttachTo = Avatar::Mesh::AttachPoint::Prop_L_Hand;
//     sword.AddAttachPointToId = true;
//     sword.GetAttachableIdFromPropId();   // "3f2a...Prop_L_Hand"

#include "avatar/mesh/AttachPoint.h"
#include "state/api/FeatureState.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Ruvadi::Animation::Events
{

// What AddProp does when the provider already holds a prop under the same id.
enum class DuplicateIdHandlingMode : std::int32_t
{
    SpawnNew = 0,     // a second prop under the same id
    MoveExisting = 1, // the first held prop moves to the requested point
    DoNothing = 2,    // the held prop stays; nothing is spawned
};

// The attachable id of a content GUID at a point: the GUID followed by the point's enumerator name, or the GUID
// alone for None. Ids are compared ignoring letter case by the providers.
[[nodiscard]] std::string GetAttachableId(std::string_view guid, Avatar::Mesh::AttachPoint attachPoint);

struct PropData
{
    std::string PropId;
    // Set by the holder: the pooling manager has a pool for PropId.
    bool IsPooled = false;
    // Load the content and keep it loaded; spawn nothing.
    bool LoadOnly = false;
    // _Use_Default: the caller's default point.
    Avatar::Mesh::AttachPoint AttachPointToAttachTo = Avatar::Mesh::AttachPoint::Prop_R_Hand;
    // When not None and the model has it: the prop takes this point's world rotation.
    Avatar::Mesh::AttachPoint AttachPointRotationOverride = Avatar::Mesh::AttachPoint::Prop_R_Hand;
    bool AddAttachPointToId = false;
    // False: placed at the point, then detached, staying where it was placed.
    bool FollowAttachPoint = true;
    // Above 0 (and not pooled): the prop is destroyed after this many game seconds.
    float Lifetime = 0.0f;
    Events::DuplicateIdHandlingMode DuplicateIdHandlingMode = Events::DuplicateIdHandlingMode::SpawnNew;
    // For permanent props: the features in which the prop is shown.
    State::FeatureState PermanentFeatures = State::FeatureState::None;

    // PropId, followed by AttachPointToAttachTo's name when AddAttachPointToId is set.
    [[nodiscard]] std::string GetAttachableIdFromPropId() const;
};

} // namespace Ruvadi::Animation::Events
