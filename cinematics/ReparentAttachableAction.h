#pragma once
// Hands a held prop from the target actor's prop holder to an attach point of this actor's, in one step (only
// when both actors' root objects hold props, and never in an authoring preview). Main thread only.
//
//     auto& take = actionObject.AddComponent<ReparentAttachableAction>();
//     take._target._actor = &giver;
//     take._propIDToMove = "sword";
//     take._attachPointToAttachTo = Avatar::Mesh::AttachPoint::Prop_R_Hand;

#include "avatar/mesh/AttachPoint.h"
#include "cinematics/AbstractAction.h"
#include "cinematics/AbstractActionInstance.h"
#include "cinematics/Target.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Ruvadi::Cinematics
{

class ReparentAttachableAction final : public AbstractAction
{
public:
    static constexpr const char* kKindName = "ReparentAttachableAction";

    [[nodiscard]] std::unique_ptr<AbstractActionInstance> InstantiateAction() const override;
    [[nodiscard]] std::string ActionName() const override { return kKindName; }

    Target _target; // the actor that holds the prop
    std::string _propIDToMove;
    Avatar::Mesh::AttachPoint _attachPointToAttachTo = Avatar::Mesh::AttachPoint::None;

    class Instance;
};

class ReparentAttachableAction::Instance final : public AbstractActionInstance
{
public:
    explicit Instance(const ReparentAttachableAction& action) : AbstractActionInstance(action), m_action(action) {}

    // The base's, then the target.
    void Fixup(IPlaybackContext& context) override;

protected:
    ActionState DoTick(IAttributeList& dest, float frame) override;

private:
    const ReparentAttachableAction& m_action;
    Target::Instance _targetToPullAttachableFrom;
    IPlaybackContext* m_context = nullptr;
};

} // namespace Ruvadi::Cinematics
