#pragma once
// The codes and names of the deletion's languages. Any thread.

#include "login/deleteaccount/DeleteAccountLanguage.h"

#include <string_view>

namespace Corvane::Platform::DeleteAccount
{

// A value outside the table gives English's codes ("en", "en-us") and an empty name.
class LanguageUtil
{
public:
    [[nodiscard]] static std::string_view LanguageEnumToLanguageShortCode(DeleteAccountLanguage language);
    [[nodiscard]] static std::string_view LanguageEnumToLanguageCountryCode(DeleteAccountLanguage language);
    // The value's own name ("English", "ChineseTraditional").
    [[nodiscard]] static std::string_view LanguageName(DeleteAccountLanguage language);
};

} // namespace Corvane::Platform::DeleteAccount
