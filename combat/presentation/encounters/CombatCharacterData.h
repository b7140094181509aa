#pragma once
// The combat data of one character model, the content asset "CCD_" + the character's name: its animation kits and
// set, the props it carries in a fight, whether it also appears in scenes outside combat, the effect pools it brings
// and whether its materials glow. Plain data after loading; main thread only.
//
//     data.UpdateInstance(model);   // effect pools made ready while a fight is on screen
//     ...
//     data.ClearPools();

#include "avatar/mesh/AttachPoint.h"
#include "boot/content/AssetReference.h"
#include "combat/presentation/encounters/CharacterPooledObjects.h"
#include "core/ComponentReference.h"
#include "engine/DataAsset.h"
#include "engine/Vector3.h"

#include <string>
#include <vector>

namespace Ruvadi::Engine
{
class GameObject;
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::Avatar::Mesh
{
class IAttachable;
class IMeshInstance;
} // namespace Ruvadi::Avatar::Mesh

namespace Ruvadi::Animation::Events
{
class AnimationPrioritySetList;
}

namespace Ruvadi::Combat::Presentation
{

// A prop a character holds in a fight, on one of its attach points. The prop's template is content: the caller
// hands the loaded object of _prop in.
struct CombatProp
{
    Boot::Content::AssetReference _prop; // a model template
    Avatar::Mesh::AttachPoint _attachPointToAttachTo{};
    Engine::Vector3 _localPosition{};
    Engine::Vector3 _localRotation{}; // Euler angles in degrees
    std::string _id;

    // A new copy of the prop hung on the instance's attach point (when the model has an attach-point provider) at
    // the authored local placement, carrying the id. Without the prop's template: "{0} is missing a prop
    // reference" (the model's name) and nothing. Gives the attachable, or null.
    Avatar::Mesh::IAttachable* UpdateInstance(Avatar::Mesh::IMeshInstance& instance,
                                              const Engine::GameObject* propTemplate) const;
    // A new instance through the template's own assembler (at the origin, no parent), else a plain copy; its own
    // attachable, or a simple attachable recording the attach point.
    [[nodiscard]] Avatar::Mesh::IAttachable* CreateAttachable(Engine::Runtime& runtime,
                                                              const Engine::GameObject& propTemplate) const;
};

class CombatCharacterData final : public Engine::DataAsset
{
public:
    using DataAsset::DataAsset;

    std::vector<Ruvadi::Core::ComponentReference<Animation::Events::AnimationPrioritySetList>> AnimKits;
    Boot::Content::AssetReference CharacterSet; // an animation priority set
    std::vector<CombatProp> Props;
    bool SpawnInNonCombatEditorScenes = false;
    std::vector<CharacterPooledObjects> _characterPooledObjects;
    bool HasEmission = false;

    // While the current feature is combat, makes the character's effect pools ready; otherwise nothing.
    void UpdateInstance(Engine::GameObject& instance) const;
    void ClearPools() const;
};

} // namespace Ruvadi::Combat::Presentation
