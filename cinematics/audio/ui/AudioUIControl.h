#pragma once
// The view of an audio element: a screen's authored audio action lists, each bound to a key. A controller plays a
// sound by handing its element a key; the control runs the first list bound to exactly that key as animation-event
// audio for its own object (through the scene receiver, a frame later), the same key again included. A blank key
// is warned about and plays nothing; so does a key without a list. Lives on the screen's object; main thread only.
//
//     auto& audio = node.AddComponent<AudioUIControl>();
//     audio.SetAudioEvents({{"CharacterUnlock", unlockList}});
//     audio.SetId("CharacterRankUp_Controller.audio_controller");

#include "cinematics/audio/api/AudioActionList.h"
#include "ui/controls/WorldUIControl.h"
#include "ui/framework/elements/AudioElement.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Cinematics::Audio
{

class AudioUIControl final : public UI::Controls::WorldUIControl<UI::Framework::AudioElementData>
{
public:
    static constexpr const char* kLogGroup = "ui.audio_ui_control";

    // A list bound to a key.
    class AudioEvent
    {
    public:
        AudioEvent(std::string id, std::shared_ptr<const AudioActionList> actions)
            : _audioEventId(std::move(id)), _audioActionList(std::move(actions))
        {
        }
        [[nodiscard]] const std::string& Id() const { return _audioEventId; }
        [[nodiscard]] const AudioActionList* AudioActions() const { return _audioActionList.get(); }

    private:
        std::string _audioEventId;
        std::shared_ptr<const AudioActionList> _audioActionList;
    };

    // The template's lists, set before the control registers.
    void SetAudioEvents(std::vector<AudioEvent> events) { _AudioEvents = std::move(events); }

    void ProcessNewData(const std::string& key);
    // The first list bound to exactly key (case counts), played for this control's object; nothing without one.
    void PlayAudioEvent(const std::string& key);

protected:
    [[nodiscard]] const Core::LogGroup& Log() const override;
    void Init() override {}
    void OnNewElement() override;
    void OnElementData() override;
    void OnCleanup() override {}

private:
    std::vector<AudioEvent> _AudioEvents;
};

} // namespace Ruvadi::Cinematics::Audio
