/*
 * Names the channel's requests and describes their payloads as plain records. Each record pairs
 * its JSON keys with its members in a static Fields tuple, so a member that has no entry there is
 * not described to the JSON code.
 */
#pragma once
// The six requests of the contact import's Android channel and the JSON records they carry. Reply members are
// optional so that a reply lacking one is told apart from one that says false or 0: such a reply fails its request.

#include "platform/native/JsonPayload.h"

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace Corvane::Platform::AddressBookImport
{

struct AbiRequestTypes
{
    // These strings are the names sent over the channel, so renaming one needs the same change on
    // the Android side.
    static constexpr const char* HasReadContactPermission = "HasReadContactPermission";
    static constexpr const char* RequestReadContactPermission = "RequestReadContactPermission";
    static constexpr const char* OpenAppSettings = "OpenAppSettings";
    static constexpr const char* GetAndroidVersion = "GetAndroidVersion";
    static constexpr const char* GetContactList = "GetContactList";
    static constexpr const char* SendSms = "SendSms";
};

struct SendSmsRequest
{
    std::string SmsAddress;
    std::string SmsBody;
    // Stands after the members because its initializer takes their addresses.
    static constexpr auto Fields = std::tuple{NativeUtil::JsonField{"SmsAddress", &SendSmsRequest::SmsAddress},
                                              NativeUtil::JsonField{"SmsBody", &SendSmsRequest::SmsBody}};
};

struct PermissionGrantedResponse
{
    // Three states: true, false, and empty for a reply without the key.
    std::optional<bool> PermissionGranted;
    static constexpr auto Fields =
        std::tuple{NativeUtil::JsonField{"PermissionGranted", &PermissionGrantedResponse::PermissionGranted}};
};

struct AndroidVersionResponse
{
    std::optional<std::int32_t> AndroidVersion;
    static constexpr auto Fields =
        std::tuple{NativeUtil::JsonField{"AndroidVersion", &AndroidVersionResponse::AndroidVersion}};
};

struct JsonContact
{
    // 64 bits wide, as Android contact ids are; the members here are plain, so an id never set
    // reads as 0.
    std::int64_t ContactId = 0;
    std::string DisplayName;
    std::vector<std::string> Emails;
    std::vector<std::string> PhoneNumbers;
    static constexpr auto Fields = std::tuple{NativeUtil::JsonField{"ContactId", &JsonContact::ContactId},
                                              NativeUtil::JsonField{"DisplayName", &JsonContact::DisplayName},
                                              NativeUtil::JsonField{"Emails", &JsonContact::Emails},
                                              NativeUtil::JsonField{"PhoneNumbers", &JsonContact::PhoneNumbers}};
};

struct GetContactListResponse
{
    // An empty list means no contacts were found, while an empty optional means the reply carried
    // no list.
    std::optional<std::vector<JsonContact>> ContactList;
    static constexpr auto Fields =
        std::tuple{NativeUtil::JsonField{"ContactList", &GetContactListResponse::ContactList}};
};

} // namespace Corvane::Platform::AddressBookImport
