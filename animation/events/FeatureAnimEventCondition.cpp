/*
 * Compares the UI's current feature bits with the allowed ones, afresh on each call.
 */
#include "animation/events/FeatureAnimEventCondition.h"

#include "core/Singleton.h"
#include "ui/framework/api/IUIManager.h"

#include <cstdint>
#include <utility>

namespace Ruvadi::Animation::Events
{

FeatureAnimEventCondition::FeatureAnimEventCondition(std::string name, State::FeatureState allowedFeatures)
    : m_name(std::move(name)), _allowedFeatures(allowedFeatures)
{
}

bool FeatureAnimEventCondition::IsTrue(Engine::Transform* /*src*/, const IAnimEventContextList* /*ctx*/) const
{
    const auto* ui = Core::Singleton<UI::Framework::IUIManager>::Get(); // none: no feature can be told, so false
    if (ui == nullptr)
        return false;
    const auto current = static_cast<std::uint32_t>(ui->GetCurrentFeature());
    // Sharing one bit is not enough. With allowed 0110, current 0010 leaves 0000 and passes, while
    // current 1010 leaves 1000 and fails.
    return (current & ~static_cast<std::uint32_t>(_allowedFeatures)) == 0;
}

} // namespace Ruvadi::Animation::Events
