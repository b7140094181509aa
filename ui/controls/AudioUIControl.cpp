/*
 * Plays the audio action list that belongs to the key in the element's record, passing this
 * control as the handler of the actions. An empty key or one without a list returns before the
 * audio manager is looked up, so the warning appears just for sound that was really due.
 */
#include "ui/controls/AudioUIControl.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"

namespace Ruvadi::UI::Controls
{

const Core::LogGroup& AudioUIControl::Log() const
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create(kLogGroup, Core::LogLevel::Error);
    return s_log;
}

std::string AudioUIControl::HandlerName() const
{
    return Owner().Name();
}

void AudioUIControl::OnElementData()
{
    const std::string& key = Element()->GetData()._audioActionKey;
    if (key.empty())
        return;
    const auto* list = Cinematics::AudioEventList::Find(m_events, key);
    if (list == nullptr)
        return;
    auto* audio = Core::Singleton<Cinematics::IAudioManager>::Get(); // Get: a run without sound plays nothing
    if (audio == nullptr)
    {
        Log().Warning("No audio manager: {0} of {1} is not played", key, Id());
        return;
    }
    audio->ExecuteActions(*list, this);
}

} // namespace Ruvadi::UI::Controls
