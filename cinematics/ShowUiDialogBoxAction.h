#pragma once
// One on-screen dialogue box for as long as the action runs: its DialogSetting (text key, speaker, box template,
// layout, tail towards the speaker) is written to its actor, a dialogue canvas, every frame, and cleared when the
// action ends: after _duration frames, on a tap of the cutscene's tap-to-continue prompt, or when the target action
// is done. A tap-to-continue box whose cutscene has no prompt to show ends after _duration frames (logged), since
// nothing could be tapped. Main thread only.
//
//     box._dialog = "line_1";
//     box._endCondition = DialogPlayType::Duration;

#include "cinematics/AbstractAction.h"
#include "cinematics/AbstractActionInstance.h"
#include "cinematics/DialogPlayType.h"
#include "cinematics/DialogSetting.h"
#include "cinematics/Target.h"
#include "cinematics/TargetAction.h"
#include "core/ChList.h"
#include "engine/Vector3.h"
#include "engine/ui/TextAnchor.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Ruvadi::Engine
{
class ObjectTemplate;
}

namespace Ruvadi::Cinematics
{

class ShowUiDialogBoxAction final : public AbstractAction
{
public:
    static constexpr const char* kKindName = "ShowUiDialogBoxAction";
    static constexpr std::int32_t DEFAULT_DURATION_FRAMES = 45;

    [[nodiscard]] std::unique_ptr<AbstractActionInstance> InstantiateAction() const override;
    [[nodiscard]] std::string ActionName() const override { return kKindName; }

    // The speaker's character id: _speakerId, or the speaker actor's plain name when that is empty.
    [[nodiscard]] std::string GetSpeakerIdFromAction() const;

    // Authored.
    std::string _dialog;
    std::string _speakerId;
    std::shared_ptr<const Engine::ObjectTemplate> _prefab;
    bool _useAutomaticVerticalLayout = false;
    DialogTextAlignment _alignment = DialogTextAlignment::Center;
    Engine::TextAnchor _manualAnchor = Engine::TextAnchor::LowerLeft;
    Engine::Vector3 Offset{-25.0f, -100.0f, 0.0f};
    bool _useDialogBoxTail = false;
    // The speaking actor; may name none.
    Target Speaker;
    DialogPlayType _endCondition = DialogPlayType::TapToContinue;
    std::int32_t _duration = DEFAULT_DURATION_FRAMES;
    TargetAction _targetAction;

    class ShowUiDialogBoxActionInstance;
};

class ShowUiDialogBoxAction::ShowUiDialogBoxActionInstance final : public AbstractActionInstance
{
public:
    explicit ShowUiDialogBoxActionInstance(const ShowUiDialogBoxAction& action);

    void Fixup(IPlaybackContext& context) override;

    [[nodiscard]] const DialogSetting& Setting() const { return _dialogSetting; }
    [[nodiscard]] bool IsWaitingForInput() const { return _isWaitingForInput; }

protected:
    ActionState DoTick(IAttributeList& dest, float frame) override;
    void OnDispose() override;

private:
    void ShowTapToContinueUI();
    void HideTapToContinueUI();
    void UpdateSpeaker();
    [[nodiscard]] Cutscene* OwningCutscene() const;

    IPlaybackContext* _context = nullptr;
    const ShowUiDialogBoxAction& _action;
    DialogSetting _dialogSetting;
    Target::Instance _speakerTargetInstance;
    TargetAction::Instance _targetActionInstance;
    float _startFrame = -1.0f;
    Core::ChList _chList;
    bool _isWaitingForInput = false;
    // A tap-to-continue box without a prompt to tap: it holds _duration frames.
    bool m_byDuration = false;
};

} // namespace Ruvadi::Cinematics
