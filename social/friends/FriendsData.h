#pragma once
// One friend of the player as the friends manager caches it: the account id, the name shown (the friends list's code
// name, then the friend details' profile name) and whether the friend is about to leave the cache (set just before a
// removal's EvtFriendUpdated, so its listeners can tell a removal from an addition).

#include <string>

namespace Ruvadi::Social::Friends
{

struct FriendsData
{
    std::string PlayerCvxAccountId;
    std::string PlayerCodeName;
    bool FlagForRemoval = false;
};

} // namespace Ruvadi::Social::Friends
