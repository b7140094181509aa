/*
 * Plain string building and a first-entry choice, with no state kept between calls and no checking
 * of the text passed in.
 */
#include "contacts/import/PhoneNumberUtil.h"

#include "contacts/import/AbiLog.h"

namespace Corvane::Platform::AddressBookImport::Internal
{

std::string PhoneNumberUtil::GetFullName(const PhoneNumberCountryProto& country)
{
    if (country.LocalizedName.empty())
        return country.EnglishName;
    std::string name = country.EnglishName;
    name += " (";
    name += country.LocalizedName;
    name += ')';
    return name;
}

std::string PhoneNumberUtil::GetFullCountryPhoneCode(const PhoneNumberCountryProto& country)
{
    std::string code = "+";
    code += country.CallingCode;
    return code;
}

// Calling code 44 with raw "07700" gives "+4407700": the leading zero stays, as would spaces or a
// second plus sign.
std::string PhoneNumberUtil::RawToE164Number(std::string_view rawNumber, const PhoneNumberCountryProto& country)
{
    std::string number = GetFullCountryPhoneCode(country);
    number += rawNumber;
    return number;
}

std::optional<MaskedPhoneNumberInfo>
PhoneNumberUtil::SelectMaskedPhoneNumber(std::span<const MaskedPhoneNumberInfo> list)
{
    if (list.empty())
    {
        AbiLog::Error("List of phone numbers was empty when attempting to select one. returning null");
        return std::nullopt;
    }
    // The list's own order decides, with no sorting. The result is a copy, so it may outlive the
    // list.
    return list.front();
}

} // namespace Corvane::Platform::AddressBookImport::Internal
