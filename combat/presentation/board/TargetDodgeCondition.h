#pragma once
// The combat condition of an animation-event entry: true exactly when the attacker's target did not dodge (a hit or
// a block), false for a dodge and for an event without a combat context. Shared authored asset; main thread only.

#include "animation/events/IAnimEventCondition.h"

#include <string>

namespace Ruvadi::Combat::Presentation
{

class TargetDodgeCondition final : public Animation::Events::IAnimEventCondition
{
public:
    explicit TargetDodgeCondition(std::string name = "TargetDodgeCondition") : m_name(std::move(name)) {}

    [[nodiscard]] bool IsTrue(Engine::Transform* src,
                              const Animation::Events::IAnimEventContextList* ctx) const override;
    [[nodiscard]] const std::string& Name() const override { return m_name; }

private:
    std::string m_name;
};

} // namespace Ruvadi::Combat::Presentation
