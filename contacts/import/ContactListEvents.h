#pragma once
// Streams of the contact list for watchers such as the app's road: each invitation's end (how it was sent and the
// server's result, never the contact) and each opening of the full-name dialog. Sent on the main thread.

#include <string>

namespace Corvane::Platform::AddressBookImport
{

struct EvtAbiContactInviteFinished
{
    enum class Method
    {
        FriendRequest,
        Sms,
        Email,
    };
    Method How = Method::FriendRequest;
    bool Succeeded = false;
    // The server's result name ("SUCCESS", "ERROR_..."), "TRANSPORT" for a failed request, "COMPOSER" for an SMS
    // composer the phone could not open.
    std::string Result;
};

struct EvtAbiFullNameAsked
{
};

[[nodiscard]] constexpr const char* ToString(EvtAbiContactInviteFinished::Method method)
{
    switch (method)
    {
    case EvtAbiContactInviteFinished::Method::FriendRequest:
        return "FriendRequest";
    case EvtAbiContactInviteFinished::Method::Sms:
        return "Sms";
    case EvtAbiContactInviteFinished::Method::Email:
        return "Email";
    }
    return "Unknown";
}

} // namespace Corvane::Platform::AddressBookImport
