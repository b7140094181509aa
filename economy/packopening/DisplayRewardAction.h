#pragma once
// The cutscene action of a pack-opening reveal that shows the rewards the beacon opening has cached: on its first
// live tick it starts the simple reward presentation (IPopupManager::StartRewardSequence with SIMPLE), then stays
// Running, holding its segment open, until EvtRewardsCollected arrives (the player closed the reward screen). Each
// running instance holds its own subscription, which ends with the instance: two playbacks of one authored action
// never share one. In an authoring preview it is Done at once. Its description kind is "DisplayRewardAction", with
// no fields. Main thread only.

#include "cinematics/AbstractAction.h"
#include "cinematics/AbstractActionInstance.h"
#include "core/ChList.h"

#include <memory>
#include <string>

namespace Ruvadi::Economy::PackOpening
{

class DisplayRewardAction final : public Cinematics::AbstractAction
{
public:
    static constexpr const char* kKindName = "DisplayRewardAction";

    [[nodiscard]] std::unique_ptr<Cinematics::AbstractActionInstance> InstantiateAction() const override;
    [[nodiscard]] std::string ActionName() const override { return kKindName; }
    // The authoring tool's save hook: the authored action holds no subscription, so there is nothing to drop.
    void OnCutsceneSaved() override {}

    class DisplayRewardActionInstance;
};

class DisplayRewardAction::DisplayRewardActionInstance final : public Cinematics::AbstractActionInstance
{
public:
    explicit DisplayRewardActionInstance(const DisplayRewardAction& action);
    ~DisplayRewardActionInstance() override;

    // The base's, then keeps the context.
    void Fixup(Cinematics::IPlaybackContext& ctx) override;
    // Ends the subscription (also on disposal).
    void CleanUp();

    [[nodiscard]] bool RequestedRewardDisplay() const { return requestedRewardDisplay; }
    [[nodiscard]] bool RewardsCollected() const { return _rewardsCollected; }

protected:
    Cinematics::ActionState DoTick(Cinematics::IAttributeList& dest, float frame) override;
    void OnDispose() override { CleanUp(); }

private:
    Cinematics::IPlaybackContext* _ctx = nullptr;
    bool _rewardsCollected = false;
    bool requestedRewardDisplay = false;
    Core::ChList _chList;
};

} // namespace Ruvadi::Economy::PackOpening
