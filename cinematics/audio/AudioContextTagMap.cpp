/*
 * Answers tag queries from an index that is built when the mappings are set. Both queries collect
 * node places from the index, sort them back into authored order and only then copy out the nodes'
 * contexts. Places are positions in the mapping list, so list and index must change together, as
 * the setter does.
 */
#include "cinematics/audio/AudioContextTagMap.h"

#include <algorithm>
#include <utility>

namespace Ruvadi::Cinematics::Audio
{

// Compared member by member, node place before pair index; swapping the members would order the
// results by pair instead.
struct AudioContextTagMap::Match
{
    Place At;
    std::size_t Pair = 0;
    friend auto operator<=>(const Match&, const Match&) = default;
};

void AudioContextTagMap::SetAudioContextMappings(std::vector<std::shared_ptr<const EntityAudioContextMapping>> mappings)
{
    _audioContextMappings = std::move(mappings);
    m_places.clear();
    for (std::size_t m = 0; m < _audioContextMappings.size(); ++m)
    {
        if (_audioContextMappings[m] == nullptr)
            continue;
        const auto& nodes = _audioContextMappings[m]->DynamicAudioEventMap().dynamicEvents;
        // Null mappings still count in m, so NodeAt can index the list directly: after a null
        // first mapping, the next one's first node is {1, 0}.
        for (std::size_t n = 0; n < nodes.size(); ++n)
            m_places[nodes[n].tag].push_back({static_cast<std::uint32_t>(m), static_cast<std::uint32_t>(n)});
    }
}

const DynamicAudioEventMapNode& AudioContextTagMap::NodeAt(Place place) const
{
    return _audioContextMappings[place.Mapping]->DynamicAudioEventMap().dynamicEvents[place.Node];
}

const std::vector<AudioContextTagMap::Place>* AudioContextTagMap::PlacesOf(const std::string& tag) const
{
    const auto found = m_places.find(tag);
    return found == m_places.end() ? nullptr : &found->second;
}

ContextList AudioContextTagMap::GetAllAudioActionContextsByTags(const std::vector<std::string>& tags) const
{
    // Every node whose tag is one of tags, once, in authored order.
    std::vector<Place> places;
    for (std::size_t i = 0; i < tags.size(); ++i)
    {
        // Searches only the tags before i: in {"a", "b", "a"} the last is found at 0 and skipped,
        // or its nodes would be returned twice.
        if (std::find(tags.begin(), tags.begin() + static_cast<std::ptrdiff_t>(i), tags[i]) !=
            tags.begin() + static_cast<std::ptrdiff_t>(i))
            continue; // a tag given twice counts once
        if (const auto* found = PlacesOf(tags[i]))
            places.insert(places.end(), found->begin(), found->end());
    }
    // Places were joined tag by tag in query order, so nodes of different tags can be out of
    // authored order until sorted.
    std::sort(places.begin(), places.end());
    ContextList contexts;
    for (const Place place : places)
    {
        const auto& node = NodeAt(place);
        contexts.insert(contexts.end(), node.audioActionContexts.begin(), node.audioActionContexts.end());
    }
    return contexts;
}

FocusContexts AudioContextTagMap::GetAllAudioActionContextsByTags(const std::vector<AudioContextFocusTags>& pairs) const
{
    // Each (node, pair) match once, in the order of a walk node by node and, for each node, pair by pair.
    std::vector<Match> matches;
    for (std::size_t p = 0; p < pairs.size(); ++p)
        for (const auto& tagCat : pairs[p].second)
            if (const auto* found = PlacesOf(tagCat.Tag))
                for (const Place place : *found)
                    matches.push_back({place, p});
    std::sort(matches.begin(), matches.end());
    // unique drops only neighbours, so the sort must come first. A pair naming the node's tag
    // twice gives two equal matches; another pair's match differs in its index and stays.
    matches.erase(std::unique(matches.begin(), matches.end()), matches.end()); // the first matching tag is enough

    FocusContexts found;
    for (const auto& match : matches)
    {
        const AudioContextFocus focus = pairs[match.Pair].first;
        // Pairs with the same focus share one entry, made at the first match; a focus without
        // matches gets none.
        auto entry = std::find_if(found.begin(), found.end(),
                                  [focus](const auto& collected) { return collected.first == focus; });
        if (entry == found.end())
            entry = found.insert(found.end(), {focus, {}});
        const auto& node = NodeAt(match.At);
        entry->second.insert(entry->second.end(), node.audioActionContexts.begin(), node.audioActionContexts.end());
    }
    return found;
}

std::shared_ptr<Engine::Component> AudioContextTagMap::Clone() const
{
    // The copy shares the mapping assets but builds its own index through the setter.
    auto copy = std::make_shared<AudioContextTagMap>();
    copy->SetAudioContextMappings(_audioContextMappings);
    return copy;
}

} // namespace Ruvadi::Cinematics::Audio
