#pragma once
// The combat cutscene action that switches the highlight of a role's model on or off (EvtObjectHighlight). Asking
// for the role marks it as taking part, so HideUnusedMeshes leaves it shown. Done at once; nothing in a simulation
// or without a combat context. Main thread only.

#include "cinematics/AbstractAction.h"
#include "cinematics/AbstractActionInstance.h"
#include "combat/presentation/board/ActorRole.h"

#include <memory>
#include <string>

namespace Ruvadi::Combat::Presentation
{

class HighlightActorAction final : public Cinematics::AbstractAction
{
public:
    static constexpr const char* kKindName = "HighlightActorAction";

    ActorRole _whichActorToHighlight = ActorRole::NONE;
    bool _enableHighlight = false;

    [[nodiscard]] std::unique_ptr<Cinematics::AbstractActionInstance> InstantiateAction() const override;
    [[nodiscard]] std::string ActionName() const override { return kKindName; }

    class Instance;
};

class HighlightActorAction::Instance final : public Cinematics::AbstractActionInstance
{
public:
    explicit Instance(const HighlightActorAction& action) : AbstractActionInstance(action), _action(action) {}

    // The base's, then keeps the context.
    void Fixup(Cinematics::IPlaybackContext& context) override;

protected:
    Cinematics::ActionState DoTick(Cinematics::IAttributeList& dest, float frame) override;

private:
    const HighlightActorAction& _action;
    Cinematics::IPlaybackContext* _ctx = nullptr;
};

} // namespace Ruvadi::Combat::Presentation
