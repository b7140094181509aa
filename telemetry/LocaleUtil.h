#pragma once
// Turns the language or locale text that the device reports into a culture, whose two-letter language code the
// recorders put into the common filters. The locale database is a fixed table of ISO 639-1 language codes with any
// two-letter region or four-letter script after them, so no locale library is needed. Pure; any thread.

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Corvane::Platform::Analytics::Telemetry::Utils
{

struct CultureInfo
{
    std::string Name;                     // normalised: "en-US", "zh-Hans-CN", "pt"
    std::string TwoLetterISOLanguageName; // "en"

    friend bool operator==(const CultureInfo&, const CultureInfo&) = default;
};

class LocaleUtil final
{
public:
    // The fallback language codes in their order of search (85 insertions; "az" and "ko" appear twice, and a
    // repeat changes nothing, as the earlier entry is always found first).
    [[nodiscard]] static std::span<const std::string_view> SupportedLanguage();

    // The culture the input names; else the culture of the first supported code that occurs anywhere in it
    // (ordinal comparison); none for empty input or when no code occurs.
    [[nodiscard]] static std::optional<CultureInfo> ParseToCultureInfo(std::string_view input);

    // The culture of a well-formed name whose language the table knows, or none.
    [[nodiscard]] static std::optional<CultureInfo> FindCulture(std::string_view name);
};

} // namespace Corvane::Platform::Analytics::Telemetry::Utils
