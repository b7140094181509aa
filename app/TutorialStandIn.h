#pragma once
// The tutorial manager's stand-in until the progression's tutorial manager exists: no step ever runs, so every gate
// runs its continuation at once (unless a test or the road has it resolving a step, when every gate drops its
// interaction) and a clear has nothing to clear. It keeps what it was asked, in order, for tests.
// Installed by a boot method under ITutorialManager. Main thread only.

#include "progression/api/ITutorialManager.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::App
{

class TutorialStandIn final : public Progression::ITutorialManager
{
public:
    // One call the stand-in received: "TryTutorialComplete" with its arguments, "ClearTutorial", or
    // "HideTutorialUI" with the flag in Hide.
    struct Call
    {
        std::string Operation;
        std::string TargetId;
        int ListIdx = -1;
        bool AutoRequest = false;
        bool HadCallback = false;
        bool Hide = false;
    };

    // The boot method: installs the stand-in.
    static void Create();

    [[nodiscard]] std::optional<std::string> CurrentTutorialId() const override;
    void TryTutorialComplete(std::string_view targetId, std::function<void()> callback,
                             InteractionType uiInteractionType, int listIdx, bool autoRequestTutorialComplete) override;
    void ClearTutorial() override;
    // There is no overlay to hide: the flag is kept, and the call noted.
    void HideTutorialUI(bool hide) override;
    void StartTutorial(std::string, std::function<void()>) override {}
    [[nodiscard]] bool IsTutorialCurrentlyRunning() const override { return false; }
    [[nodiscard]] std::int32_t DevGetCurrentCheckpoint() const override { return -1; }
    [[nodiscard]] std::int32_t DevGetMaxCheckpoint() const override { return -1; }
    void DevSkipTutorial(std::int32_t) override {}
    void DevSkipTutorial() override {}
    [[nodiscard]] bool TutorialUIHidden() const { return m_hidden; }

    [[nodiscard]] const std::vector<Call>& Calls() const { return m_calls; }
    // While set, a step is being resolved: every gate drops its interaction (the continuation never runs).
    void SetResolvingStep(bool resolving) { m_resolvingStep = resolving; }

private:
    std::vector<Call> m_calls;
    bool m_resolvingStep = false;
    bool m_hidden = false;
};

} // namespace Ruvadi::App
