#pragma once
// The text rules of the phone-number screens: a country's display name and calling code, the international number
// built from what the player typed, and the choice of the account's number to show or replace. Any thread.
//
//     const std::string e164 = PhoneNumberUtil::RawToE164Number(input, country); // "+1" + input, as typed

#include "contacts/import/MaskedPhoneNumberInfo.h"
#include "protocol/platform/PelvoCommon.msg.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Corvane::Platform::AddressBookImport::Internal
{

class PhoneNumberUtil
{
public:
    using PhoneNumberCountryProto = Platform::Internal::Protos::PhoneNumberCountryProto;

    PhoneNumberUtil() = delete;

    // "EnglishName (LocalizedName)", or the English name alone when there is no localized name.
    [[nodiscard]] static std::string GetFullName(const PhoneNumberCountryProto& country);
    // "+" and the calling code.
    [[nodiscard]] static std::string GetFullCountryPhoneCode(const PhoneNumberCountryProto& country);
    // "+", the calling code, then the raw number exactly as typed: the account service validates it, not the client.
    [[nodiscard]] static std::string RawToE164Number(std::string_view rawNumber,
                                                     const PhoneNumberCountryProto& country);
    // The first entry; none for an empty list (logged at Error), which callers treat as "no number yet".
    [[nodiscard]] static std::optional<MaskedPhoneNumberInfo>
    SelectMaskedPhoneNumber(std::span<const MaskedPhoneNumberInfo> list);
};

} // namespace Corvane::Platform::AddressBookImport::Internal
