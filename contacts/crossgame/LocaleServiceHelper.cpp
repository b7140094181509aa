#include "contacts/crossgame/LocaleServiceHelper.h"

#include "contacts/common/CultureInfoUtil.h"
#include "core/Format.h"

namespace Corvane::Platform::CrossGameSocial::Internal
{

std::string LocaleServiceHelper::GetLanguageCountryCode(std::string_view languageCode, std::string_view countryCode)
{
    return Ruvadi::Core::Format("{0}-{1}", languageCode, countryCode);
}

CultureInfo LocaleServiceHelper::GetCurrentCultureInfo(std::string_view languageCode,
                                                       std::string_view countryCode) const
{
    if (!m_cultureInfo)
    {
        // The table's cultures are plain names that make a culture without fail; anything else is the device's
        // own, so no failure path is left to report.
        using Table = AddressBookImport::Internal::CultureInfoUtil;
        m_cultureInfo = Table::TableCultureOf(languageCode, countryCode, Table::CountryCase::Ignored)
                            .value_or(CultureInfo::CurrentUICulture());
    }
    return *m_cultureInfo;
}

} // namespace Corvane::Platform::CrossGameSocial::Internal
