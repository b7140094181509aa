#pragma once
// The quest giver's and the heroic choice's lines on the app's road (Activities::IActivityRoadObserver):
//
//     quest giver ENTITY: QUEST offered, accept (enabled|disabled)     the offer is up
//     quest giver ENTITY: ADD_QUEST -> STATUS                          the answer to the accept (SUCCESS or FAILED)
//     quest giver ENTITY: (list full|complete, tracker opened|held, cinematic only)
//                                                                      the visit ended without an offer
//     heroic choice ENTITY: overview, N options, likes K               the overview is up
//     heroic choice ENTITY: option I (free|affordable|unaffordable)    each option, once set up
//     heroic choice ENTITY: option I -> STATUS, R reward boxes         the answer to the resolve (SUCCESS or FAILED)
//     rewards: NAME xCOUNT, ...                                        after a SUCCESS, the boxes' items (RewardsLine)
//
// With --tap-map-entity the road plays the player on once a tap has opened one of these screens: it presses the
// quest giver's accept when it accepts, and the heroic choice's go (a frame after the screen asked for them), both by
// running the screens' button elements; then, once the choice cinematic holds at its choice and its screen shows the
// option of --cinematic-choice (0 without it), it taps that option's button as a finger would (an option the player
// cannot pay for takes no tap, and the step then gives up); the step "activity screen" keeps the run going from the
// opened screen until its answer (or gives up after kGiveUpAfterFrames). A component on the road's persistent object;
// it is the activities' observer from its Attach to its destruction. Main thread only.
//
//     ActivityRoadLines::Attach(runtime, options);

#include "activities/ActivityRoad.h"
#include "app/common/AppOptions.h"
#include "core/ChList.h"
#include "engine/Component.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::App
{

class ActivityRoadLines final : public Engine::Component, public Activities::IActivityRoadObserver
{
public:
    static constexpr std::string_view kStep = "activity screen";
    static constexpr std::int64_t kGiveUpAfterFrames = 900;
    // The root of the choice cinematic's screen (the document of HeroicChoiceView::kChoiceDocument).
    static constexpr std::string_view kChoiceScreenRoot = "HeroicChoiceOptions";

    static void Attach(Engine::Runtime& runtime, const AppOptions& options);

    void OnQuestGiverOffered(std::string_view entity, std::string_view questGiverId, bool acceptEnabled) override;
    void OnQuestGiverOutcome(std::string_view entity, std::string_view outcome) override;
    void OnHeroicChoiceOverview(std::string_view entity, std::size_t options, unsigned likes) override;
    void OnHeroicChoiceOption(std::string_view entity, int index, std::string_view state) override;
    void OnHeroicChoiceResolved(std::string_view entity, int index, std::string_view status,
                                const std::vector<Protos::Rpc::RewardBoxResultsProto>& rewards) override;

    void LateUpdate() override;

protected:
    void OnDestroy() override;

private:
    // Runs the press on the next frame's LateUpdate (not within the screen's own call).
    void PressNextFrame(std::function<void()> press);
    // Taps the chosen option's button once the choice screen shows it.
    void TapShownChoice();
    void Settle();

    bool m_script = false;
    int m_choice = 0;
    bool m_busy = false;
    bool m_awaitingCinematic = false;
    bool m_awaitingChoice = false; // the cinematic started: its choice screen is awaited
    std::int64_t m_busySince = 0;
    std::function<void()> m_press;
    Core::ChList m_subscriptions;
};

} // namespace Ruvadi::App
