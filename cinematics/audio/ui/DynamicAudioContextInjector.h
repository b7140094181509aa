#pragma once
// The context injector of authored lists: for the acting object it gathers the tags of its rift-rescue, character
// and prop contexts per focus (the categories its definitions keep, the character's id added when asked), asks the
// audio manager's tag map for their contexts, and yields those whose target rule is its own, focus by focus.
// A shared authored asset that keeps nothing between calls; main thread only.
//
//     auto injector = std::make_shared<DynamicAudioContextInjector>(AudioActionTargetObject::Self, definitions);
//     list.audioActions.emplace_back(injector);   // expanded when the list is processed for the acting object

#include "cinematics/audio/api/AudioActionList.h"
#include "cinematics/audio/api/AudioContextDefinitionList.h"
#include "core/TagCat.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Engine
{
class Transform;
}

namespace Ruvadi::Cinematics::Audio
{

// The contexts chosen for one focus.
class InjectableAudioContext
{
public:
    InjectableAudioContext(Cinematics::Audio::AudioContextFocus focus,
                           std::vector<std::shared_ptr<const AudioActionContext>> contexts)
        : _audioContextFocus(focus), _audioActionContexts(std::move(contexts))
    {
    }
    [[nodiscard]] Cinematics::Audio::AudioContextFocus AudioContextFocus() const { return _audioContextFocus; }
    [[nodiscard]] const std::vector<std::shared_ptr<const AudioActionContext>>& AudioActionContexts() const
    {
        return _audioActionContexts;
    }

private:
    Cinematics::Audio::AudioContextFocus _audioContextFocus;
    std::vector<std::shared_ptr<const AudioActionContext>> _audioActionContexts;
};

class DynamicAudioContextInjector final : public BaseAudioContextInjector
{
public:
    DynamicAudioContextInjector(AudioActionTargetObject target,
                                Cinematics::Audio::AudioContextDefinitionList definitions, std::string name = {})
        : BaseAudioContextInjector(target, std::move(definitions), std::move(name))
    {
    }

    // "InjectContext: dynamic action context".
    [[nodiscard]] std::string ToString() const override;

    // The contexts of every focus found, in order, whose target rule is this injector's; none (with a warning) when
    // no focus was found.
    [[nodiscard]] std::vector<std::shared_ptr<const AudioActionContext>>
    GetInjectedContexts(Engine::Transform& parent) const override;
    [[nodiscard]] std::vector<InjectableAudioContext> GetInjectedActionsByFocus(Engine::Transform& parent) const;

    // The tags whose category the definition keeps, in order.
    [[nodiscard]] static std::vector<Core::TagCat> FilterHelper(const std::vector<Core::TagCat>& tags,
                                                                const AudioContextDefinition& definition);
    // One entry per focus with contexts, in the map's order.
    [[nodiscard]] static std::vector<InjectableAudioContext> GetInjectableAudioContextsFromTags(
        const std::vector<std::pair<Cinematics::Audio::AudioContextFocus,
                                    std::vector<std::shared_ptr<const AudioActionContext>>>>& map);
};

} // namespace Ruvadi::Cinematics::Audio
