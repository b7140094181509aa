#pragma once
// Holds the cutscene until the player taps: shows the cutscene's tap-to-continue prompt and ends on the first
// EvtTapToContinuePressed after its first step. Outside play mode and in a simulation it runs
// DEFAULT_TIMELINE_TIME seconds of frames (30) instead, and so does a hold whose cutscene has no prompt to show
// (logged): nothing on screen could be tapped, and the playback would be held for ever. Main thread only.

#include "cinematics/AbstractAction.h"
#include "cinematics/AbstractActionInstance.h"
#include "core/ChList.h"

#include <memory>
#include <string>

namespace Ruvadi::Cinematics
{

class TapToContinueAction final : public AbstractAction
{
public:
    static constexpr const char* kKindName = "TapToContinueAction";
    static constexpr float DEFAULT_TIMELINE_TIME = 1.0f;

    [[nodiscard]] std::unique_ptr<AbstractActionInstance> InstantiateAction() const override;
    [[nodiscard]] std::string ActionName() const override { return kKindName; }

    class TapToContinueInstance;
};

class TapToContinueAction::TapToContinueInstance final : public AbstractActionInstance
{
public:
    explicit TapToContinueInstance(const TapToContinueAction& action) : AbstractActionInstance(action) {}

    void Fixup(IPlaybackContext& context) override;
    // Hides the prompt, notes the tap and stops listening; nothing before the first step.
    void TapToContinuePressed();

protected:
    ActionState DoTick(IAttributeList& dest, float frame) override;
    void OnDispose() override;

private:
    [[nodiscard]] Cutscene* OwningCutscene() const;

    IPlaybackContext* _ctx = nullptr;
    float _startFrame = -1.0f;
    bool _continuePressed = false;
    // The cutscene had no prompt to show at the first step: the hold runs its frames instead.
    bool m_noPrompt = false;
    Core::ChList _chList;
};

} // namespace Ruvadi::Cinematics
