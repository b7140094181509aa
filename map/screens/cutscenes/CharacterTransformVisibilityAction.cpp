/*
 * Starts the character dissolve of a cinematic's actor in a single tick. InstantiateAction makes
 * one instance per play, which looks for the dissolve component from the actor's root object and
 * hands it the action's settings; the cinematic does not wait for the dissolve to finish.
 */
#include "map/screens/cutscenes/CharacterTransformVisibilityAction.h"

#include "cinematics/AbstractActorInstance.h"
#include "engine/GameObject.h"

namespace Ruvadi::Map::Screens::Cutscenes
{

namespace
{

class Instance final : public Cinematics::AbstractActionInstance
{
public:
    explicit Instance(const CharacterTransformVisibilityAction& action) : AbstractActionInstance(action) {}

protected:
    Cinematics::ActionState DoTick(Cinematics::IAttributeList& dest, float /*frame*/) override
    {
        // A target that is no actor, or an actor without a root object, ends the action quietly.
        const auto* actor = dynamic_cast<const Cinematics::AbstractActorInstance*>(&dest);
        Engine::GameObject* root = actor != nullptr ? actor->GetRootGameObject() : nullptr;
        if (root == nullptr)
            return Cinematics::ActionState::Done;
        // The dissolve sits on the model's animated object: the root of a hero, the rig of an avatar.
        auto* dissolve = root->GetComponent<Animation::CharacterTransformVisibility>();
        if (dissolve == nullptr)
            dissolve =
                root->GetComponentInChildren<Animation::CharacterTransformVisibility>(Engine::IncludeInactive::Yes);
        // The cast of Data() holds because the constructor accepts only this action type.
        if (dissolve != nullptr)
            dissolve->DoTransform({}, static_cast<const CharacterTransformVisibilityAction&>(Data())._settings);
        return Cinematics::ActionState::Done;
    }
};

} // namespace

std::unique_ptr<Cinematics::AbstractActionInstance> CharacterTransformVisibilityAction::InstantiateAction() const
{
    return std::make_unique<Instance>(*this);
}

std::shared_ptr<Engine::Component> CharacterTransformVisibilityAction::Clone() const
{
    auto copy = std::make_shared<CharacterTransformVisibilityAction>();
    copy->CopyAuthoredFrom(*this);
    // A field added to the class needs its own line here too.
    copy->_settings = _settings;
    return copy;
}

} // namespace Ruvadi::Map::Screens::Cutscenes
