#include "cinematics/audio/AudioContextTagMap.h"

#include <algorithm>

namespace Ruvadi::Cinematics::Audio
{

ContextList AudioContextTagMap::GetAllAudioActionContextsByTags(const std::vector<std::string>& tags) const
{
    ContextList found;
    if (tags.empty())
        return found;
    for (const auto& mapping : _audioContextMappings)
    {
        if (mapping == nullptr)
            continue;
        for (const auto& node : mapping->DynamicAudioEventMap().dynamicEvents)
            if (std::find(tags.begin(), tags.end(), node.tag) != tags.end())
                found.insert(found.end(), node.audioActionContexts.begin(), node.audioActionContexts.end());
    }
    return found;
}

FocusContexts AudioContextTagMap::GetAllAudioActionContextsByTags(const std::vector<AudioContextFocusTags>& pairs) const
{
    FocusContexts found;
    for (const auto& mapping : _audioContextMappings)
    {
        if (mapping == nullptr)
            continue;
        for (const auto& node : mapping->DynamicAudioEventMap().dynamicEvents)
            for (const auto& pair : pairs)
            {
                const AudioContextFocus focus = pair.first;
                const auto& tagCats = pair.second;
                const bool matches =
                    std::any_of(tagCats.begin(), tagCats.end(),
                                [&node](const Core::TagCat& tagCat) { return tagCat.Tag == node.tag; });
                if (!matches)
                    continue;
                auto entry = std::find_if(found.begin(), found.end(),
                                          [focus](const auto& collected) { return collected.first == focus; });
                if (entry == found.end())
                    entry = found.insert(found.end(), {focus, {}});
                entry->second.insert(entry->second.end(), node.audioActionContexts.begin(),
                                     node.audioActionContexts.end());
            }
    }
    return found;
}

std::shared_ptr<Engine::Component> AudioContextTagMap::Clone() const
{
    auto copy = std::make_shared<AudioContextTagMap>();
    copy->_audioContextMappings = _audioContextMappings;
    return copy;
}

} // namespace Ruvadi::Cinematics::Audio
