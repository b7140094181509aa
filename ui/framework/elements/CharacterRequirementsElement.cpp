#include "ui/framework/elements/CharacterRequirementsElement.h"

#include "ui/framework/elements/ConditionalRequirementHelper.h"

#include <utility>

namespace Ruvadi::UI::Framework
{

CharacterRequirementsElement::CharacterRequirementsElement(ElementKey key, std::string id, std::string controllerId)
    : BaseElement(key, std::move(id), std::move(controllerId))
{
    _data = CharacterRequirementsData(Id());
    TriggerUpdateDeferred();
}

void CharacterRequirementsElement::SetActive(bool active)
{
    _data.IsActive = active;
    TriggerUpdateDeferred();
}

void CharacterRequirementsElement::SetRequirements(const Protos::Gmt::ConditionalProto& conditionalProto,
                                                   const State::IExpressionVariableProvider* expressionVariableProvider)
{
    // The lines are all derived before the record changes, so a failure on the way leaves the shown lines alone.
    auto lines =
        ConditionalRequirementHelper::GetRequirementsFromConditional(conditionalProto, expressionVariableProvider);
    _data.Requirements = std::make_shared<const CharacterRequirementsData::RequirementList>(std::move(lines));
    TriggerUpdateDeferred();
}

} // namespace Ruvadi::UI::Framework
