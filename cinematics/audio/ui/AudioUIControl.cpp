/*
 * Both element callbacks read the audio key from the element's data and pass it to ProcessNewData,
 * which turns away blank keys before PlayAudioEvent searches the authored lists and executes the
 * match on the owner's transform.
 */
#include "cinematics/audio/ui/AudioUIControl.h"

#include "cinematics/audio/api/AudioActionListExtension.h"
#include "core/LogGroup.h"
#include "engine/GameObject.h"

#include <algorithm>
#include <cctype>

namespace Ruvadi::Cinematics::Audio
{

const Core::LogGroup& AudioUIControl::Log() const
{
    // Created on the first call and then shared by all controls of this class.
    static const Core::LogGroup& s_log = Core::LogGroup::Create(kLogGroup, Core::LogLevel::Error);
    return s_log;
}

void AudioUIControl::OnNewElement()
{
    if (Element() != nullptr)
        ProcessNewData(Element()->GetData()._audioActionKey);
}

void AudioUIControl::OnElementData()
{
    if (Element() != nullptr)
        ProcessNewData(Element()->GetData()._audioActionKey);
}

void AudioUIControl::ProcessNewData(const std::string& key)
{
    // An empty key counts as blank too, since all_of is true for an empty range; the cast keeps
    // isspace defined for negative chars.
    const bool blank =
        std::all_of(key.begin(), key.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
    if (blank)
    {
        Log().Warning("Unable to play audio. actionKey is null");
        return;
    }
    PlayAudioEvent(key);
}

void AudioUIControl::PlayAudioEvent(const std::string& key)
{
    const auto match = std::find_if(_AudioEvents.begin(), _AudioEvents.end(),
                                    [&key](const AudioEvent& event) { return event.Id() == key; });
    // The search ends at the first matching entry, so if its list is null, a later entry with the
    // same key is not tried.
    if (match == _AudioEvents.end() || match->AudioActions() == nullptr)
        return;
    AudioActionListExtension::Execute(match->AudioActions(), &Owner().GetTransform(), nullptr);
}

} // namespace Ruvadi::Cinematics::Audio
