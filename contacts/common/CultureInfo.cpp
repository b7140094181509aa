/*
 * Translates between culture names and ICU's default locale, which is the only state here and is
 * shared by the whole process.
 */
#include "contacts/common/CultureInfo.h"

#include <unicode/locid.h>

namespace Corvane::Platform::AddressBookImport::Internal
{

CultureInfo CultureInfo::CurrentUICulture()
{
    UErrorCode status = U_ZERO_ERROR;
    const std::string tag = icu::Locale::getDefault().toLanguageTag<std::string>(status);
    return U_SUCCESS(status) ? CultureInfo(tag) : CultureInfo();
}

void CultureInfo::SetCurrentUICulture(const CultureInfo& culture)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale = icu::Locale::forLanguageTag(culture.Name(), status);
    // A name that does not parse leaves the default locale as it was.
    if (U_SUCCESS(status))
        icu::Locale::setDefault(locale, status);
}

} // namespace Corvane::Platform::AddressBookImport::Internal
