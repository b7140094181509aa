#pragma once
// The view of an audio element: the authored audio action lists of a screen, each bound to a key; every play of
// the element runs the list of its key through the audio manager, the same key again included. A key without a
// list plays nothing. Lives on the screen's object; main thread only.
//
//     auto& audio = node.AddComponent<AudioUIControl>();
//     audio.SetAudioEvents({{"CharacterUnlock", unlockList}});
//     audio.SetId("CharacterRankUp_Controller.audio_controller");

#include "cinematics/api/AudioActionList.h"
#include "cinematics/api/IAudioManager.h"
#include "ui/controls/WorldUIControl.h"
#include "ui/framework/elements/AudioElement.h"

#include <string>
#include <vector>

namespace Ruvadi::UI::Controls
{

class AudioUIControl final : public WorldUIControl<Framework::AudioElementData>, public Cinematics::IAudioActionHandler
{
public:
    static constexpr const char* kLogGroup = "ui.audio_ui_control";

    // The template's lists, set before the control registers.
    void SetAudioEvents(std::vector<Cinematics::AudioEvent> events) { m_events = std::move(events); }
    [[nodiscard]] std::string HandlerName() const override;
    // A control runs no list by itself and acts on its own object.
    [[nodiscard]] Cinematics::AutomaticExecuteCondition ExecutionCondition() const override
    {
        return Cinematics::AutomaticExecuteCondition::None;
    }
    [[nodiscard]] const Cinematics::AudioActionList& AudioActions() const override { return m_none; }
    void ExecuteActions() override {}
    [[nodiscard]] Engine::GameObject* GetActionTarget(const Cinematics::IAudioManager&,
                                                      const Cinematics::AudioActionNode&) const override
    {
        return &Owner();
    }

protected:
    [[nodiscard]] const Core::LogGroup& Log() const override;
    void Init() override {}
    void OnNewElement() override {}
    void OnElementData() override;
    void OnCleanup() override {}

private:
    std::vector<Cinematics::AudioEvent> m_events;
    Cinematics::AudioActionList m_none;
};

} // namespace Ruvadi::UI::Controls
