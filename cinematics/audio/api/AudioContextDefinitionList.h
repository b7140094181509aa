#pragma once
// Which tag categories count for each focus of an acting object (the character, its opponent, a prop, ...), and
// whether the character's id is added as a tag. Authored on a context injector; the focus map is built once the list
// has been loaded (OnAfterLoad). Main thread only.
//
//     AudioContextDefinitionList defs({AudioContextDefinition(AudioContextFocus::character, {"weapon"})});
//     defs.OnAfterLoad();
//     if (const auto* def = defs.GetDefinition(AudioContextFocus::character)) ... def->categoriesFilter.tagCategories

#include "core/TagCat.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Cinematics::Audio
{

enum class AudioContextFocus
{
    character = 0,
    environment = 1,
    prop = 2,
    prop_other = 3,
    character_other = 4,
    riftrescue = 5,
};

// The tags gathered for one focus, as a tag query by focus takes them.
using AudioContextFocusTags = std::pair<AudioContextFocus, std::vector<Core::TagCat>>;

struct CategorySelector
{
    std::vector<std::string> tagCategories;
};

class AudioContextDefinition
{
public:
    AudioContextDefinition() = default;
    AudioContextDefinition(AudioContextFocus focus, std::vector<std::string> categories, bool appendId = true)
        : appendCharacterId(appendId), categoriesFilter{std::move(categories)}, _focus(focus)
    {
    }

    [[nodiscard]] AudioContextFocus Focus() const { return _focus; }

    bool appendCharacterId = true;
    CategorySelector categoriesFilter;

private:
    AudioContextFocus _focus = AudioContextFocus::character;
};

class AudioContextDefinitionList
{
public:
    // The category under which a character's id is added as a tag.
    static constexpr const char* CharacterIdString = "character_id";

    AudioContextDefinitionList() = default;
    explicit AudioContextDefinitionList(std::vector<AudioContextDefinition> definitions)
        : _definitions(std::move(definitions))
    {
    }

    // The list has been loaded: the focus map is built from the authored definitions.
    void OnAfterLoad() { ConfigureMap(); }

    // Maps each focus to its first definition; a later definition of the same focus only adds its categories that
    // the mapped one lacks (in order, each once) and is not mapped itself.
    void ConfigureMap()
    {
        _focusMap.clear();
        for (std::size_t i = 0; i < _definitions.size(); ++i)
        {
            const auto focus = _definitions[i].Focus();
            const auto mapped = _focusMap.find(focus);
            if (mapped == _focusMap.end())
            {
                _focusMap.emplace(focus, i);
                continue;
            }
            auto& kept = _definitions[mapped->second].categoriesFilter.tagCategories;
            std::vector<std::string> merged;
            for (const auto* source : {&kept, &_definitions[i].categoriesFilter.tagCategories})
                for (const auto& category : *source)
                    if (std::find(merged.begin(), merged.end(), category) == merged.end())
                        merged.push_back(category);
            kept = std::move(merged);
        }
    }

    [[nodiscard]] bool HasFocus(AudioContextFocus focus) const { return _focusMap.contains(focus); }
    // The mapped definition of the focus; null when it has none (or before the list was loaded).
    [[nodiscard]] const AudioContextDefinition* GetDefinition(AudioContextFocus focus) const
    {
        const auto mapped = _focusMap.find(focus);
        return mapped == _focusMap.end() ? nullptr : &_definitions[mapped->second];
    }
    [[nodiscard]] const std::vector<AudioContextDefinition>& Definitions() const { return _definitions; }

    // One (category, tag) pair per category, pairing entries of equal index. A tag list shorter than the categories
    // pairs only the categories that have a tag.
    [[nodiscard]] static std::vector<Core::TagCat> CombineCategoriesAndTags(const std::vector<std::string>& categories,
                                                                            const std::vector<std::string>& tags)
    {
        std::vector<Core::TagCat> pairs;
        const std::size_t count = std::min(categories.size(), tags.size());
        pairs.reserve(count);
        for (std::size_t i = 0; i < count; ++i)
            pairs.emplace_back(tags[i], categories[i]);
        return pairs;
    }

    // Removes from pairs itself every pair whose category is not in the filter; returns that same list.
    static std::vector<Core::TagCat>& FilterTagsFromTagFilter(const CategorySelector& filter,
                                                              std::vector<Core::TagCat>& pairs)
    {
        const auto& keep = filter.tagCategories;
        std::erase_if(pairs, [&keep](const Core::TagCat& pair)
                      { return std::find(keep.begin(), keep.end(), pair.Category) == keep.end(); });
        return pairs;
    }

    // A prop's material tags do not choose its sounds: removed for prop and prop_other, kept for the others.
    static std::vector<Core::TagCat>& RemovePropMaterialTags(AudioContextFocus focus, std::vector<Core::TagCat>& pairs)
    {
        if (focus != AudioContextFocus::prop && focus != AudioContextFocus::prop_other)
            return pairs;
        for (std::size_t i = pairs.size(); i-- > 0;)
            if (pairs[i].Category == "material")
                pairs.erase(pairs.begin() + static_cast<std::ptrdiff_t>(i));
        return pairs;
    }

private:
    std::vector<AudioContextDefinition> _definitions;
    std::map<AudioContextFocus, std::size_t> _focusMap; // the index of the mapped definition
};

} // namespace Ruvadi::Cinematics::Audio
