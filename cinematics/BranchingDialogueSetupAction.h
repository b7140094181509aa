#pragma once
// Binds a cinematic's branching-dialogue template to the decision actions of its own actor: on its one step (in
// play mode) every BranchingDialogAction of the actor gets the template (SourceGMT) and the option templates its
// decisions name (OptionGMTs). Authors place it before the decisions. Main thread only.
//
//     setup._gmt.SourceGMTId = "cine_Dialogue";

#include "cinematics/AbstractAction.h"
#include "cinematics/AbstractActionInstance.h"

#include <memory>
#include <string>

namespace Ruvadi::Cinematics
{

class BranchingDialogueSetupAction final : public AbstractAction
{
public:
    static constexpr const char* kKindName = "BranchingDialogueSetupAction";

    struct BranchingDialogueId
    {
        // The template's id without its kind prefix, as the template manager takes it.
        std::string SourceGMTId;
    };

    BranchingDialogueId _gmt;

    [[nodiscard]] std::unique_ptr<AbstractActionInstance> InstantiateAction() const override;
    [[nodiscard]] std::string ActionName() const override { return kKindName; }

    // Gives every decision action of the actor the template and its option templates; a missing template leaves
    // a decision without one.
    void BindSourceGMTToActions() const;

    class Instance;
};

class BranchingDialogueSetupAction::Instance final : public AbstractActionInstance
{
public:
    explicit Instance(const BranchingDialogueSetupAction& action) : AbstractActionInstance(action), _data(action) {}

    void Fixup(IPlaybackContext& context) override;

protected:
    ActionState DoTick(IAttributeList& dest, float frame) override;

private:
    const BranchingDialogueSetupAction& _data;
    IPlaybackContext* m_ctx = nullptr;
};

} // namespace Ruvadi::Cinematics
