#pragma once
// The context of a heroic choice's cinematic: the plain context plus the heroic choice template being played,
// which the heroic choice screen hands in and the heroic choice action reads. Main thread only.

#include "cinematics/api/CutsceneInstanceContext.h"
#include "protocol/heroes/HeroicChoice.msg.h"

#include <memory>
#include <utility>

namespace Ruvadi::Cinematics
{

class HeroicChoiceCutsceneContext final : public CutsceneInstanceContext
{
public:
    explicit HeroicChoiceCutsceneContext(std::shared_ptr<const Gmt::HeroicChoiceProto> heroicChoiceProto)
        : _heroicChoiceProto(std::move(heroicChoiceProto))
    {
    }

    // Null when the screen had none.
    [[nodiscard]] const Gmt::HeroicChoiceProto* HeroicChoiceProto() const { return _heroicChoiceProto.get(); }

private:
    std::shared_ptr<const Gmt::HeroicChoiceProto> _heroicChoiceProto;
};

} // namespace Ruvadi::Cinematics
