#pragma once
// The ICU locale of a culture, for the utilities' sources only (ICU stays out of their headers). Any thread.

#include "contacts/common/CultureInfo.h"

#include <unicode/locid.h>

namespace Corvane::Platform::AddressBookImport::Internal
{

// The root locale for the invariant culture or a name ICU cannot read.
[[nodiscard]] inline icu::Locale IcuLocale(const CultureInfo& culture)
{
    if (culture.IsInvariant())
        return icu::Locale::getRoot();
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(culture.Name(), status);
    return U_SUCCESS(status) ? locale : icu::Locale::getRoot();
}

} // namespace Corvane::Platform::AddressBookImport::Internal
