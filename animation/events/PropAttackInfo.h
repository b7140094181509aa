#pragma once
// The attack category of a weapon model template, read when a character's animation kit is chosen. Main thread
// only.

#include "animation/events/PropAttackCategory.h"
#include "engine/Component.h"

#include <memory>

namespace Ruvadi::Animation::Events
{

class PropAttackInfo final : public Engine::Component
{
public:
    PropAttackInfo() = default;
    explicit PropAttackInfo(Events::PropAttackCategory category) : PropAttackCategory(category) {}

    Events::PropAttackCategory PropAttackCategory = Events::PropAttackCategory::None;

protected:
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override
    {
        return std::make_shared<PropAttackInfo>(PropAttackCategory);
    }
};

} // namespace Ruvadi::Animation::Events
