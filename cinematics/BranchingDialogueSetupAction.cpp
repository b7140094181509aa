/*
 * Copies a dialogue template and its referenced options onto the decision actions of the same
 * actor, in a single step that then reports Done. The decisions read these copies when they set up
 * their panel, so this step has to run before that; a decision reached earlier labels its options
 * from its authored choices.
 */
#include "cinematics/BranchingDialogueSetupAction.h"

#include "cinematics/AbstractActor.h"
#include "cinematics/BranchingDialogAction.h"
#include "cinematics/api/IPlaybackContext.h"
#include "core/Singleton.h"
#include "protocol/world/CineBranchingDialogue.msg.h"
#include "state/api/IGmtManager.h"

namespace Ruvadi::Cinematics
{

std::unique_ptr<AbstractActionInstance> BranchingDialogueSetupAction::InstantiateAction() const
{
    return std::make_unique<Instance>(*this);
}

void BranchingDialogueSetupAction::BindSourceGMTToActions() const
{
    const AbstractActor* actor = Actor();
    if (actor == nullptr)
        return;
    const auto* templates = Core::Singleton<State::IGmtManager>::Get(); // absent: the decisions keep no template
    for (AbstractAction* action : actor->AllActions())
    {
        auto* decision = dynamic_cast<BranchingDialogAction*>(action);
        if (decision == nullptr)
            continue;
        const auto* source = templates != nullptr
                                 ? templates->TryGet<Protos::Gmt::CineBranchingDialogueProto>(_gmt.SourceGMTId)
                                 : nullptr;
        // A copy: the template manager may replace its templates while the cutscene holds these.
        decision->SourceGMT =
            source != nullptr ? std::make_shared<const Protos::Gmt::CineBranchingDialogueProto>(*source) : nullptr;
        // With no template the decision's SourceGMT is now null and its options map is left as it
        // was.
        if (source == nullptr)
            continue;
        for (const auto& part : source->Decisions)
            for (const std::string& id : part.RefCbdoCineOptions)
            {
                // The manager cannot be null here, since without one there is no source. An
                // unknown id is stored as null, which the decision skips when it gathers its
                // options.
                const auto* option = templates->TryGet<Protos::Gmt::CineOptionProto>(id);
                decision->OptionGMTs.insert_or_assign(
                    id, option != nullptr ? std::make_shared<const Protos::Gmt::CineOptionProto>(*option) : nullptr);
            }
    }
}

void BranchingDialogueSetupAction::Instance::Fixup(IPlaybackContext& context)
{
    AbstractActionInstance::Fixup(context);
    m_ctx = &context;
}

// Before Fixup has supplied a context nothing is bound, but the step still finishes, so it does
// not hold up the playback.
ActionState BranchingDialogueSetupAction::Instance::DoTick(IAttributeList& /*dest*/, float /*frame*/)
{
    // An authoring preview has no templates to bind.
    if (m_ctx != nullptr && !m_ctx->IsSimulation())
        _data.BindSourceGMTToActions();
    return ActionState::Done;
}

} // namespace Ruvadi::Cinematics
