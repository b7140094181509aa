/*
 * Looks a language up by using its enum value as an index into a fixed table, so the table's order
 * is the mapping and an entry inserted or moved gives other languages the wrong code.
 */
#include "contacts/common/SystemLanguageUtil.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace Corvane::Platform::AddressBookImport::Internal
{
namespace
{

// By the engine's value, 0 Afrikaans to 42 Unknown.
constexpr std::array<std::string_view, 43> kCodes = {
    "af", "ar", "eu", "by", "bg", "ca", "zh", "cs", "da", "nl", "en", "et", "fo", "fi", "fr",
    "de", "el", "iw", "hu", "is", "in", "it", "ja", "ko", "lv", "lt", "no", "pl", "pt", "ro",
    "ru", "sh", "sk", "sl", "es", "sv", "th", "tr", "uk", "vi", "zh", "zh", "en",
};

} // namespace

std::string_view SystemLanguageUtil::LanguageCodeForLanguage(Ruvadi::Engine::SystemLanguage language)
{
    const auto index = static_cast<std::int32_t>(language);
    // The check is made on the signed value, before the cast to size_t would turn a negative one
    // into a huge index.
    if (index < 0 || index >= static_cast<std::int32_t>(kCodes.size()))
        return "en";
    return kCodes[static_cast<std::size_t>(index)];
}

} // namespace Corvane::Platform::AddressBookImport::Internal
