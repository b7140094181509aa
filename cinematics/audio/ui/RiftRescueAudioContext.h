#pragma once
// The tags of a rift-rescue object that choose its sounds: the context injector finds it on the acting object or
// below it. Authored on the object; main thread only.
//
//     object.AddComponent<RiftRescueAudioContext>().TagCats = {{"portal", "kind"}};

#include "animation/events/IGetStringArrayWrapper.h"
#include "core/TagCat.h"
#include "engine/Component.h"
#include "engine/GameObject.h"

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Cinematics::Audio
{

class RiftRescueAudioContext final : public Engine::Component, public Animation::Events::IGetStringArrayWrapper
{
public:
    [[nodiscard]] std::string GetName() const override { return Owner().Name(); }
    [[nodiscard]] std::vector<Core::TagCat>& GetTagCats() override { return TagCats; }

    std::vector<Core::TagCat> TagCats;

protected:
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override
    {
        auto copy = std::make_shared<RiftRescueAudioContext>();
        copy->TagCats = TagCats;
        return copy;
    }
};

} // namespace Ruvadi::Cinematics::Audio
