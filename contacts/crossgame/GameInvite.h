#pragma once
// The records the friend and game-invite services hand to the screens: one incoming game invite with the friends who
// sent it, the friend's status across the maker's games, and the two enumerations of invite states and onboarding
// entries (the latter numbered as the social settings' tutorial types, which add two contact-import values).

#include <cstdint>
#include <string>
#include <vector>

namespace Corvane::Platform::CrossGameSocial
{

enum class InviteStatus : std::int32_t
{
    UNSET = 0,
    NEW = 1,
    SEEN = 2,
    READ = 3,
};

enum class OnboardingType : std::int32_t
{
    UNSET = 0,
    PROFILE = 1,
    CROSS_GAME_FRIEND_LIST = 2,
    ONLINE_STATUS_OVERVIEW = 3,
    ONLINE_STATUS_TOGGLE = 4,
    ADDRESS_BOOK_IMPORT = 5,
};

struct GameInvite
{
    std::string AppKey;                       // the game the player is invited to
    std::vector<std::string> FriendUsernames; // profile names of the inviting friends, in reply order
    InviteStatus Status = InviteStatus::UNSET;

    friend bool operator==(const GameInvite&, const GameInvite&) = default;
};

struct FriendStatusDetails
{
    bool IsOnline = false;
    std::string LastAppPlayed;                     // empty when the reply names none
    std::vector<std::string> SentInvites;          // app keys of the invites the player sent this friend
    std::vector<std::string> DismissedSendInvites; // app keys of sent invites the player dismissed

    friend bool operator==(const FriendStatusDetails&, const FriendStatusDetails&) = default;
};

} // namespace Corvane::Platform::CrossGameSocial
