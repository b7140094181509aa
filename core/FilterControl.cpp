/*
 * Tests items held in std::any against string rules, and keeps the rule list that callers walk
 * themselves. Each rule gets its text through AsString and refuses the item when that returns
 * null, so even the "does not" rules refuse a number.
 */
#include "core/FilterControl.h"

#include <algorithm>

namespace Ruvadi::Core
{

// The result points into item or into scratch, so both must outlive its use. A std::string is not
// copied; the other two kinds are copied into scratch.
const std::string* FilterRule::AsString(const std::any& item, std::string& scratch)
{
    if (const auto* text = std::any_cast<std::string>(&item))
        return text;
    if (const auto* view = std::any_cast<std::string_view>(&item))
    {
        scratch = std::string(*view);
        return &scratch;
    }
    if (const auto* chars = std::any_cast<const char*>(&item); chars != nullptr && *chars != nullptr)
    {
        scratch = *chars;
        return &scratch;
    }
    return nullptr;
}

bool FilterRuleDoesNotEqualString::IsAccepted(const std::any& item) const
{
    std::string scratch;
    const auto* text = AsString(item, scratch);
    return text != nullptr && *text != m_string;
}

bool FilterRuleDoesNotHaveSubString::IsAccepted(const std::any& item) const
{
    std::string scratch;
    const auto* text = AsString(item, scratch);
    return text != nullptr && text->find(m_subString) == std::string::npos;
}

bool FilterRuleHasSubstring::IsAccepted(const std::any& item) const
{
    std::string scratch;
    const auto* text = AsString(item, scratch);
    return text != nullptr && text->find(m_subString) != std::string::npos;
}

void FilterControl::AddRule(std::shared_ptr<const FilterRule> rule)
{
    // Null rules are dropped, so callers can dereference each entry; duplicates are kept.
    if (rule)
        m_validRules.push_back(std::move(rule));
}

void FilterControl::RemoveRule(const std::shared_ptr<const FilterRule>& rule)
{
    // Compares pointers, not contents: an equal rule in another object is not removed.
    const auto found = std::find(m_validRules.begin(), m_validRules.end(), rule);
    if (found != m_validRules.end())
        m_validRules.erase(found);
}

void FilterControl::RemoveAllRules()
{
    m_validRules.clear();
}

} // namespace Ruvadi::Core
