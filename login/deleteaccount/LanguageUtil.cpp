/*
 * Turns a deletion language into its codes and its name by one linear search over a constant
 * table. The three lookups share that search and differ in the column they read and in what they
 * return when no row matches. The views they return point at string literals, so they stay valid
 * for the whole run.
 */
#include "login/deleteaccount/LanguageUtil.h"

namespace Corvane::Platform::DeleteAccount
{
namespace
{

struct LanguageRow
{
    DeleteAccountLanguage Language;
    std::string_view Name;
    std::string_view ShortCode;
    std::string_view CountryCode;
};

// A short code can't be mapped back to one language: SpanishMexico and Spanish both give "es", and
// just the country codes, "es-mx" and "es-es", tell them apart. A new enum value needs a row here,
// or it gets English's codes.
constexpr LanguageRow kLanguages[] = {
    {DeleteAccountLanguage::English, "English", "en", "en-us"},
    {DeleteAccountLanguage::Japanese, "Japanese", "ja", "ja-jp"},
    {DeleteAccountLanguage::French, "French", "fr", "fr-fr"},
    {DeleteAccountLanguage::German, "German", "de", "de-de"},
    {DeleteAccountLanguage::Italian, "Italian", "it", "it-it"},
    {DeleteAccountLanguage::Korean, "Korean", "ko", "ko-kr"},
    {DeleteAccountLanguage::ChineseTraditional, "ChineseTraditional", "zh-hant", "zh-tw"},
    {DeleteAccountLanguage::ChineseSimplified, "ChineseSimplified", "zh", "zh-cn"},
    {DeleteAccountLanguage::BrazilianPortuguese, "BrazilianPortuguese", "pt", "pt-br"},
    {DeleteAccountLanguage::SpanishMexico, "SpanishMexico", "es", "es-mx"},
    {DeleteAccountLanguage::Spanish, "Spanish", "es", "es-es"},
    {DeleteAccountLanguage::Thai, "Thai", "th", "th-th"},
    {DeleteAccountLanguage::Russian, "Russian", "ru", "ru-ru"},
    {DeleteAccountLanguage::Turkish, "Turkish", "tr", "tr-tr"},
    {DeleteAccountLanguage::Czech, "Czech", "cz", "cs-cz"},
    {DeleteAccountLanguage::Norwegian, "Norwegian", "no", "nb-no"},
    {DeleteAccountLanguage::Polish, "Polish", "pl", "pl-pl"},
    {DeleteAccountLanguage::Swedish, "Swedish", "sv", "sv-se"},
    {DeleteAccountLanguage::Dutch, "Dutch", "nl", "nl-be"},
};

// The first match wins, so a second row for the same language would never be reached.
const LanguageRow* Find(DeleteAccountLanguage language)
{
    for (const auto& row : kLanguages)
        if (row.Language == language)
            return &row;
    return nullptr;
}

} // namespace

std::string_view LanguageUtil::LanguageEnumToLanguageShortCode(DeleteAccountLanguage language)
{
    const auto* row = Find(language);
    return row != nullptr ? row->ShortCode : std::string_view("en");
}

std::string_view LanguageUtil::LanguageEnumToLanguageCountryCode(DeleteAccountLanguage language)
{
    const auto* row = Find(language);
    return row != nullptr ? row->CountryCode : std::string_view("en-us");
}

std::string_view LanguageUtil::LanguageName(DeleteAccountLanguage language)
{
    const auto* row = Find(language);
    // No other language's name stands in here, so a caller can tell an unknown value by the empty
    // view.
    return row != nullptr ? row->Name : std::string_view();
}

} // namespace Corvane::Platform::DeleteAccount
