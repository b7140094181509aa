#pragma once
// The engine's system languages (engine/SystemLanguage.h, 0 Afrikaans … 42 Unknown) as the two-letter codes of the
// platform libraries, with their old forms: Belarusian "by", Hebrew "iw", Indonesian "in". A value beyond the list
// gives "en". Any thread.
//
//     const std::string_view code = SystemLanguageUtil::LanguageCodeForLanguage(SystemLanguage::Portuguese); // "pt"

#include "engine/SystemLanguage.h"

#include <string_view>

namespace Corvane::Platform::AddressBookImport::Internal
{

class SystemLanguageUtil
{
public:
    SystemLanguageUtil() = delete;

    [[nodiscard]] static std::string_view LanguageCodeForLanguage(Ruvadi::Engine::SystemLanguage language);
};

} // namespace Corvane::Platform::AddressBookImport::Internal

namespace Corvane::Platform::CrossGameSocial::Internal
{
using AddressBookImport::Internal::SystemLanguageUtil;
} // namespace Corvane::Platform::CrossGameSocial::Internal
