#pragma once
// The tag map on the sound engine's object: per kind of entity, which action contexts belong to which tag. The audio
// manager answers tag queries from it, by tag strings or by (focus, tags) pairs as the context injector builds them.
// Set on the object template; read-only at run time. Main thread only.
//
//     auto& map = object.AddComponent<AudioContextTagMap>();
//     map.SetAudioContextMappings({heroMapping});
//     auto contexts = map.GetAllAudioActionContextsByTags({"sword"});

#include "cinematics/audio/api/AudioActionList.h"
#include "cinematics/audio/api/AudioContextDefinitionList.h"
#include "core/TagCat.h"
#include "engine/Component.h"
#include "engine/DataAsset.h"

#include <compare>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Ruvadi::Cinematics::Audio
{

using ContextList = std::vector<std::shared_ptr<const AudioActionContext>>;
// Focus by focus, in the order of each focus's first match.
using FocusContexts = std::vector<std::pair<AudioContextFocus, ContextList>>;

struct DynamicAudioEventMapNode
{
    std::string tag;
    ContextList audioActionContexts;
};

struct DynamicAudioEventMap
{
    std::vector<DynamicAudioEventMapNode> dynamicEvents;
};

// The tag nodes of one kind of entity; a content asset shared by the maps that list it.
class EntityAudioContextMapping final : public Engine::DataAsset
{
public:
    explicit EntityAudioContextMapping(std::string name, Audio::DynamicAudioEventMap map = {})
        : Engine::DataAsset(std::move(name)), _contextMapping(std::move(map))
    {
    }
    [[nodiscard]] const Audio::DynamicAudioEventMap& DynamicAudioEventMap() const { return _contextMapping; }

private:
    Audio::DynamicAudioEventMap _contextMapping;
};

// The content address of a mapping asset.
struct AudioContextReference
{
    explicit AudioContextReference(std::string id) : AssetId(std::move(id)) {}
    std::string AssetId;
};

class AudioContextTagMap final : public Engine::Component
{
public:
    // Also indexes the nodes by tag, so a query touches only the nodes it returns.
    void SetAudioContextMappings(std::vector<std::shared_ptr<const EntityAudioContextMapping>> mappings);
    [[nodiscard]] const std::vector<std::shared_ptr<const EntityAudioContextMapping>>& AudioContextMappings() const
    {
        return _audioContextMappings;
    }

    // Mapping by mapping, node by node: the contexts of every node whose tag is one of tags (exact, case counts), in
    // order; nothing removed or merged.
    [[nodiscard]] ContextList GetAllAudioActionContextsByTags(const std::vector<std::string>& tags) const;
    // For every node and every pair with a tag equal to the node's (the category is not compared), the node's
    // contexts under the pair's focus: once per matching pair, a focus given twice collecting twice.
    [[nodiscard]] FocusContexts GetAllAudioActionContextsByTags(const std::vector<AudioContextFocusTags>& pairs) const;

protected:
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;

private:
    // A node by its place: mapping, then node, so that sorting places gives the authored order.
    struct Place
    {
        std::uint32_t Mapping = 0;
        std::uint32_t Node = 0;
        friend auto operator<=>(const Place&, const Place&) = default;
    };
    struct Match; // a node matched for a pair of a focus query
    [[nodiscard]] const DynamicAudioEventMapNode& NodeAt(Place place) const;
    [[nodiscard]] const std::vector<Place>* PlacesOf(const std::string& tag) const;

    std::vector<std::shared_ptr<const EntityAudioContextMapping>> _audioContextMappings;
    std::unordered_map<std::string, std::vector<Place>> m_places; // each tag's nodes, in authored order
};

} // namespace Ruvadi::Cinematics::Audio
