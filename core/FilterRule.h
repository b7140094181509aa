#pragma once
// A rule of a FilterControl list: accepts or refuses one item (an item id text, or a slot number). The rules of
// this module accept string items only and refuse any other kind. Feature code adds its own rule kinds.

#include <any>
#include <string>
#include <string_view>

namespace Ruvadi::Core
{

class FilterRule
{
public:
    virtual ~FilterRule() = default;
    [[nodiscard]] virtual bool IsAccepted(const std::any& item) const = 0;

protected:
    // The item's text when it is a string (std::string, std::string_view or const char*), else null.
    [[nodiscard]] static const std::string* AsString(const std::any& item, std::string& scratch);
};

// Accepts a string that differs from the stored one (ordinal comparison).
class FilterRuleDoesNotEqualString final : public FilterRule
{
public:
    explicit FilterRuleDoesNotEqualString(std::string value) : m_string(std::move(value)) {}
    [[nodiscard]] bool IsAccepted(const std::any& item) const override;

private:
    std::string m_string;
};

// Accepts a string that does not contain the stored text.
class FilterRuleDoesNotHaveSubString final : public FilterRule
{
public:
    explicit FilterRuleDoesNotHaveSubString(std::string subString) : m_subString(std::move(subString)) {}
    [[nodiscard]] bool IsAccepted(const std::any& item) const override;

private:
    std::string m_subString;
};

// Accepts a string that contains the stored text.
class FilterRuleHasSubstring final : public FilterRule
{
public:
    explicit FilterRuleHasSubstring(std::string subString) : m_subString(std::move(subString)) {}
    [[nodiscard]] bool IsAccepted(const std::any& item) const override;

private:
    std::string m_subString;
};

} // namespace Ruvadi::Core
