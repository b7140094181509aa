#pragma once
// Asks the server to tell the player's contacts quietly that the player can be found (after the player became
// discoverable or added a number). Fire and forget: the outcome is only logged, and the service may go before the
// reply arrives. Main thread only.

namespace Corvane::Platform::SocialClientApis
{
class ICrossGameSocialService;
}

namespace Corvane::Platform::AddressBookImport
{

struct NotifyContactListUtil
{
    static void SilentlyNotifyContactListFriends(SocialClientApis::ICrossGameSocialService& crossGameSocialService);
};

} // namespace Corvane::Platform::AddressBookImport
