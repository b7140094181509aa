#pragma once
// Which of the maker's apps each list of a profile screen shows, by the profile, the incoming invites, the client
// settings and the catalogue: the game rows (the player's games the catalogue has and that are released), the
// incoming invites worth showing (to a released, catalogued game the player does not play; every other one is
// reported READ), and the previews (the released catalogue apps the player neither plays nor is invited to). Also the
// joined time shown for a profile without one. Pure functions of their inputs. Any thread.
//
//     const auto rows = ProfileAppLists::AchievementApps(&profile.AppPlayerDetailsList(), settings, catalogue);
//     const auto invites = ProfileAppLists::IncomingInviteApps(&apps, &received, settings, catalogue, reportRead);
//     const auto previews = ProfileAppLists::GamePreviewApps(rows, KeysOf(invites), settings, catalogue);

#include "contacts/crossgame/AppInfoList.h"
#include "contacts/crossgame/GameInvite.h"
#include "contacts/crossgame/PlayerProfileDetails.h"
#include "social/client/ClientSettings.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Corvane::Platform::CrossGameSocial::Internal
{

class ProfileAppLists
{
public:
    ProfileAppLists() = delete;

    // Whether the client settings switch the feature off.
    [[nodiscard]] static bool IsDisabled(const SocialClientApis::ClientSettings& settings,
                                         SocialClientApis::FeatureType feature);
    [[nodiscard]] static bool IsUnreleased(const SocialClientApis::ClientSettings& settings, const std::string& appKey);

    // The per-game entries, in the profile's order, whose app the catalogue has and is not unreleased; empty when
    // the list is absent.
    [[nodiscard]] static std::vector<AppPlayerDetails>
    AchievementApps(const std::vector<AppPlayerDetails>* appPlayerDetailsList,
                    const SocialClientApis::ClientSettings& settings, const AppInfoList& catalogue);

    // The invites to show, in the order received: none when RECEIVE_GAME_INVITE is off or either list is absent;
    // otherwise those whose app the player does not play, the catalogue has and is released. Each other invite is
    // handed to reportRead (the screen reports it READ without waiting).
    [[nodiscard]] static std::vector<GameInvite>
    IncomingInviteApps(const std::vector<AppPlayerDetails>* appPlayerDetailsList,
                       const std::vector<GameInvite>* gameInvites, const SocialClientApis::ClientSettings& settings,
                       const AppInfoList& catalogue, const std::function<void(const std::string&)>& reportRead);

    // The catalogue's entries, in catalogue order, that are released, are none of the game rows' apps and (when
    // invite keys are given) none of the invites' apps.
    [[nodiscard]] static std::vector<AppInfo>
    GamePreviewApps(const std::vector<AppPlayerDetails>& achievementApps,
                    const std::optional<std::vector<std::string>>& receiveInviteAppKeys,
                    const SocialClientApis::ClientSettings& settings, const AppInfoList& catalogue);

    // The joined time to show: a value below 1 is now (UTC milliseconds), any other the value itself.
    [[nodiscard]] static std::int64_t YearJoinedMs(std::int64_t yearJoinedMs, std::int64_t nowMs);

    [[nodiscard]] static std::vector<std::string> AppKeysOf(const std::vector<GameInvite>& invites);
};

} // namespace Corvane::Platform::CrossGameSocial::Internal
