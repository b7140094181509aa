#pragma once
// The families of social actions the fake social service answers, one source file each: each adds the rows of its
// actions to the service's table. FakeSocialServer adds them all when it is made.

namespace Ruvadi::Plugin::FakeGame
{

class FakeSocialActionTable;

// Friend codes, the player search and the friend invites (FakeSocialInviteActions.cpp).
void AddFriendInviteActions(FakeSocialActionTable& table);
// The first version's friend list, friend details, friendship check and removal (FakeSocialFriendListActions.cpp).
void AddFriendListActions(FakeSocialActionTable& table);
// Facebook friends, their invitations and the status update (FakeSocialFacebookActions.cpp).
void AddFacebookActions(FakeSocialActionTable& table);
// The player's and the account's settings (FakeSocialSettingsActions.cpp).
void AddSettingsActions(FakeSocialActionTable& table);
// Push tokens, notification updates, category opt-outs and the inbox (FakeSocialNotificationActions.cpp).
void AddNotificationActions(FakeSocialActionTable& table);
// Photo uploads, submissions and look-ups (FakeSocialPhotoActions.cpp).
void AddPhotoActions(FakeSocialActionTable& table);
// Cross-game profiles and friendships, the second version's friend list and details, the feature flags
// (FakeSocialProfileActions.cpp).
void AddProfileActions(FakeSocialActionTable& table);
// Game invites sent, received, updated and dismissed (FakeSocialGameInviteActions.cpp).
void AddGameInviteActions(FakeSocialActionTable& table);
// The contact list: uploads, invitations, referrals and new-account matches (FakeSocialContactActions.cpp).
void AddContactActions(FakeSocialActionTable& table);

} // namespace Ruvadi::Plugin::FakeGame
