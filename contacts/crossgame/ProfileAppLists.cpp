/*
 * Filters a profile's games, its invites and the app catalogue against one another, matching by
 * app key and keeping the input order. The game rows and the keys of the accepted invites feed the
 * previews, so those two lists have to be computed first. An app counts as released unless its key
 * is listed as unreleased, so empty client settings hide nothing. Nothing is stored between calls;
 * the one outward effect is the callback for rejected invites.
 */
#include "contacts/crossgame/ProfileAppLists.h"

#include <algorithm>

namespace Corvane::Platform::CrossGameSocial::Internal
{

bool ProfileAppLists::IsDisabled(const SocialClientApis::ClientSettings& settings,
                                 SocialClientApis::FeatureType feature)
{
    return std::find(settings.DisabledFeatures.begin(), settings.DisabledFeatures.end(), feature) !=
           settings.DisabledFeatures.end();
}

bool ProfileAppLists::IsUnreleased(const SocialClientApis::ClientSettings& settings, const std::string& appKey)
{
    return std::find(settings.UnreleasedAppKeys.begin(), settings.UnreleasedAppKeys.end(), appKey) !=
           settings.UnreleasedAppKeys.end();
}

std::vector<AppPlayerDetails>
ProfileAppLists::AchievementApps(const std::vector<AppPlayerDetails>* appPlayerDetailsList,
                                 const SocialClientApis::ClientSettings& settings, const AppInfoList& catalogue)
{
    std::vector<AppPlayerDetails> apps;
    if (appPlayerDetailsList == nullptr)
        return apps;
    // Both tests are needed: an app can be in the catalogue and still be unreleased. Repeated
    // entries are kept.
    for (const auto& app : *appPlayerDetailsList)
        if (catalogue.GetInfoForApp(app.AppKey) != nullptr && !IsUnreleased(settings, app.AppKey))
            apps.push_back(app);
    return apps;
}

std::vector<GameInvite> ProfileAppLists::IncomingInviteApps(const std::vector<AppPlayerDetails>* appPlayerDetailsList,
                                                            const std::vector<GameInvite>* gameInvites,
                                                            const SocialClientApis::ClientSettings& settings,
                                                            const AppInfoList& catalogue,
                                                            const std::function<void(const std::string&)>& reportRead)
{
    std::vector<GameInvite> valid;
    // Returns before the loop, so with the feature off or a list absent no invite is reported as
    // read either.
    if (IsDisabled(settings, SocialClientApis::FeatureType::RECEIVE_GAME_INVITE) || appPlayerDetailsList == nullptr ||
        gameInvites == nullptr)
        return valid;
    for (const auto& invite : *gameInvites)
    {
        // Compares with the profile's full list, not the filtered game rows, so any entry for the
        // game rules the invite out.
        const bool plays = std::any_of(appPlayerDetailsList->begin(), appPlayerDetailsList->end(),
                                       [&](const AppPlayerDetails& app) { return app.AppKey == invite.AppKey; });
        // Example: the player has A, the catalogue holds A and B, both released, and invites
        // arrive for A, B and C. B is kept; A is reported because it is played, C because the
        // catalogue lacks it.
        if (!plays && catalogue.GetInfoForApp(invite.AppKey) != nullptr && !IsUnreleased(settings, invite.AppKey))
            valid.push_back(invite);
        else if (reportRead)
            reportRead(invite.AppKey);
    }
    return valid;
}

std::vector<AppInfo>
ProfileAppLists::GamePreviewApps(const std::vector<AppPlayerDetails>& achievementApps,
                                 const std::optional<std::vector<std::string>>& receiveInviteAppKeys,
                                 const SocialClientApis::ClientSettings& settings, const AppInfoList& catalogue)
{
    std::vector<AppInfo> previews;
    for (const auto& info : catalogue.InfoList)
    {
        if (IsUnreleased(settings, info.AppKey))
            continue;
        if (std::any_of(achievementApps.begin(), achievementApps.end(),
                        [&](const AppPlayerDetails& app) { return app.AppKey == info.AppKey; }))
            continue;
        // An absent key list and an empty one have the same effect: no app is left out because of
        // an invite.
        if (receiveInviteAppKeys && std::find(receiveInviteAppKeys->begin(), receiveInviteAppKeys->end(),
                                              info.AppKey) != receiveInviteAppKeys->end())
            continue;
        previews.push_back(info);
    }
    return previews;
}

std::int64_t ProfileAppLists::YearJoinedMs(std::int64_t yearJoinedMs, std::int64_t nowMs)
{
    // Example: 0 and -5 both give nowMs, while 1 is returned unchanged.
    return yearJoinedMs < 1 ? nowMs : yearJoinedMs;
}

std::vector<std::string> ProfileAppLists::AppKeysOf(const std::vector<GameInvite>& invites)
{
    // One key per invite in the same order, so two invites to one game give its key twice.
    std::vector<std::string> keys;
    keys.reserve(invites.size());
    for (const auto& invite : invites)
        keys.push_back(invite.AppKey);
    return keys;
}

} // namespace Corvane::Platform::CrossGameSocial::Internal
