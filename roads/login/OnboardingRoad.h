#pragma once
// The onboarding road: with --onboarding the fake's new player holds the entitlement "EN_onboarding" (the composition
// root grants it), so the first run after login starts the onboarding queue, and this road plays the player's taps
// through it: each tutorial dialogue's next button 20 frames after a line shows, and each highlighted target at the
// point its lifted line printed, 20 frames after it was lifted. The taps go in as touches through the engine's input,
// as a finger's would. It sits in front of the tutorial road's observer and hands every hook on to it, so the
// tutorial lines print as before. Its step on the run's road waits for the first landing (the onboarding queue
// answered by the server). A component on a persistent object; main thread only.
//
//     OnboardingRoad::Attach(runtime, options);   // nothing without --onboarding

#include "engine/Component.h"
#include "engine/Vector2.h"
#include "progression/tutorial/ITutorialRoadObserver.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::App
{

struct AppOptions;

class OnboardingRoad final : public Engine::Component, public Progression::Tutorial::ITutorialRoadObserver
{
public:
    static constexpr const char* kStep = "onboarding";
    static constexpr std::int64_t kDelayFrames = 20;
    // The tutorial screen's next button, by its node name in the screen's layout document.
    static constexpr std::string_view kNextButton = "tut_btn_dialogue_next";

    static void Attach(Engine::Runtime& runtime, const AppOptions& options);

    void OnDialogueLine(std::string_view id, std::int32_t lineIndex, std::string_view speaker) override;
    void OnTargetLifted(std::string_view id, std::string_view element, float x, float y,
                        std::string_view direction) override;
    void OnCompleteTutorialReply(std::string_view id, std::string_view statusOrMessage, bool failed) override;

    void LateUpdate() override;
    void OnDestroy() override;

    // The taps still to come, for a test: their frames.
    [[nodiscard]] std::vector<std::int64_t> PendingFrames() const;

private:
    // A tap due at a frame; Where answers the point then (none: the target has gone and nothing is tapped).
    struct PendingTap
    {
        std::int64_t Due = 0;
        std::function<std::optional<Engine::Vector2>()> Where;
    };

    // The centre of the next button on screen (origin bottom left), while it shows.
    [[nodiscard]] std::optional<Engine::Vector2> NextButtonCentre() const;

    Progression::Tutorial::ITutorialRoadObserver* m_next = nullptr;
    std::vector<PendingTap> m_pending;
};

} // namespace Ruvadi::App
