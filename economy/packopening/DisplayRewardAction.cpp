/*
 * Holds a cutscene segment open while the rewards are on screen. The instance subscribes in its
 * constructor, before a tick can request the display, so an event raised during the request itself
 * still counts. From then on DoTick only polls the flag that the subscription sets.
 */
#include "economy/packopening/DisplayRewardAction.h"

#include "cinematics/api/IPlaybackContext.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "ui/framework/api/EvtRewardsCollected.h"
#include "ui/framework/api/IPopupManager.h"
#include "ui/framework/api/RewardDisplayType.h"

namespace Ruvadi::Economy::PackOpening
{

std::unique_ptr<Cinematics::AbstractActionInstance> DisplayRewardAction::InstantiateAction() const
{
    return std::make_unique<DisplayRewardActionInstance>(*this);
}

// The handler captures this, so the subscription must end with the instance. _rewardsCollected is
// declared before _chList and is therefore initialised before the handler can run.
DisplayRewardAction::DisplayRewardActionInstance::DisplayRewardActionInstance(const DisplayRewardAction& action)
    : AbstractActionInstance(action),
      _chList(Core::StaticCh<UI::Framework::EvtRewardsCollected>::Subscribe(
          [this](const UI::Framework::EvtRewardsCollected&) { _rewardsCollected = true; }))
{
}

DisplayRewardAction::DisplayRewardActionInstance::~DisplayRewardActionInstance()
{
    CleanUp();
}

void DisplayRewardAction::DisplayRewardActionInstance::Fixup(Cinematics::IPlaybackContext& ctx)
{
    AbstractActionInstance::Fixup(ctx);
    _ctx = &ctx;
}

void DisplayRewardAction::DisplayRewardActionInstance::CleanUp()
{
    _chList.Dispose();
}

Cinematics::ActionState DisplayRewardAction::DisplayRewardActionInstance::DoTick(Cinematics::IAttributeList&, float)
{
    // Tested before the request flag is touched, so a preview requests nothing. Without a context
    // the tick counts as live.
    if (_ctx != nullptr && _ctx->IsSimulation())
        return Cinematics::ActionState::Done;
    if (!requestedRewardDisplay)
    {
        requestedRewardDisplay = true;
        if (auto* popups = Core::Singleton<UI::Framework::IPopupManager>::Get()) // Get: without it nothing to collect
            popups->StartRewardSequence(UI::Framework::RewardDisplayType::SIMPLE);
        else
            _rewardsCollected = true;
    }
    // Without a popup manager the flag was set just above, so the action is Done in its first tick
    // and the cutscene does not hang.
    return _rewardsCollected ? Cinematics::ActionState::Done : Cinematics::ActionState::Running;
}

} // namespace Ruvadi::Economy::PackOpening
