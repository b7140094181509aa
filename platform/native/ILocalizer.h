#pragma once
// Texts of the maker's own screens in the current language, without the game's text system. Main thread.

#include <span>
#include <string>
#include <string_view>

namespace Corvane::Platform::Localization
{

class ILocalizer
{
public:
    virtual ~ILocalizer() = default;
    // The text of the key, or the key itself when the table lacks it. The view refers into the table or into key.
    [[nodiscard]] virtual std::string_view Localize(std::string_view key) const = 0;
    // The text with its numbered placeholders replaced; the text unchanged when it does not fit the arguments.
    [[nodiscard]] virtual std::string LocalizeFormat(std::string_view key, std::span<const std::string> args) const = 0;
    [[nodiscard]] virtual bool HasKey(std::string_view key) const = 0;
};

} // namespace Corvane::Platform::Localization
