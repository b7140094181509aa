#pragma once
// The engine's list of system languages, by the index DeviceInfo::SystemLanguage reports, and each one's name as
// the list spells it ("English", "SerboCroatian", "ChineseSimplified"). Any thread.

#include <array>
#include <cstdint>
#include <string_view>

namespace Ruvadi::Engine
{

enum class SystemLanguage : std::int32_t
{
    Afrikaans = 0,
    Arabic = 1,
    Basque = 2,
    Belarusian = 3,
    Bulgarian = 4,
    Catalan = 5,
    Chinese = 6,
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Estonian = 11,
    Faroese = 12,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Hungarian = 18,
    Icelandic = 19,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Latvian = 24,
    Lithuanian = 25,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    SerboCroatian = 31,
    Slovak = 32,
    Slovenian = 33,
    Spanish = 34,
    Swedish = 35,
    Thai = 36,
    Turkish = 37,
    Ukrainian = 38,
    Vietnamese = 39,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Unknown = 42,
};

inline constexpr std::array<std::string_view, 43> kSystemLanguageNames = {
    "Afrikaans",  "Arabic",   "Basque",  "Belarusian",    "Bulgarian",  "Catalan",           "Chinese",
    "Czech",      "Danish",   "Dutch",   "English",       "Estonian",   "Faroese",           "Finnish",
    "French",     "German",   "Greek",   "Hebrew",        "Hungarian",  "Icelandic",         "Indonesian",
    "Italian",    "Japanese", "Korean",  "Latvian",       "Lithuanian", "Norwegian",         "Polish",
    "Portuguese", "Romanian", "Russian", "SerboCroatian", "Slovak",     "Slovenian",         "Spanish",
    "Swedish",    "Thai",     "Turkish", "Ukrainian",     "Vietnamese", "ChineseSimplified", "ChineseTraditional",
    "Unknown",
};

// The list's name of the language; a value outside the list is "Unknown".
[[nodiscard]] constexpr std::string_view SystemLanguageName(SystemLanguage language)
{
    const auto index = static_cast<std::int32_t>(language);
    return index >= 0 && index < static_cast<std::int32_t>(kSystemLanguageNames.size())
               ? kSystemLanguageNames[static_cast<std::size_t>(index)]
               : std::string_view("Unknown");
}

// The language of a reported index; an index outside the list is Unknown.
[[nodiscard]] constexpr SystemLanguage SystemLanguageFromIndex(std::int32_t index)
{
    return index >= 0 && index <= static_cast<std::int32_t>(SystemLanguage::Unknown)
               ? static_cast<SystemLanguage>(index)
               : SystemLanguage::Unknown;
}

} // namespace Ruvadi::Engine
