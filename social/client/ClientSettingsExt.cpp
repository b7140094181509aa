/*
 * Turns a feature-flag reply into a self-contained ClientSettings value. ToClientSettings calls
 * one getter per property; the app link and the disabled features come from the reply's
 * FeatureFlags record, the rest from GlobalSettings through Global. The getters share no state and
 * need no order, so each can also be called alone on the same reply.
 */
#include "social/client/ClientSettingsExt.h"

#include "social/client/SocialClientApiLog.h"

namespace Corvane::Platform::SocialClientApis::Internal
{
namespace
{
using Reply = ClientSettingsExt::Reply;

// The service-wide settings record; the default instance when either level is absent.
const auto& Global(const Reply& reply)
{
    // Returns a reference, not a copy, so it must not be kept longer than the reply; the getters
    // below copy what they need out of it at once.
    return reply.GlobalSettings.Get().CrossGameSocialSettings.Get();
}

// Zero counts as "not sent", so a reply cannot ask for a real zero. With a fallback of 200, 0
// gives 200 and 50 stays 50. Both arguments must have the same type, or T cannot be deduced.
template <typename T> T OrDefault(T value, T fallback)
{
    return value != 0 ? value : fallback;
}
} // namespace

ClientSettings ClientSettingsExt::ToClientSettings(const Reply& reply)
{
    ClientSettings settings;
    settings.AppLink = GetAppLinkType(reply);
    settings.IsCodeNameSettingEnabled = GetCodeNameEnabled(reply);
    settings.DisabledFeatures = GetDisabledFeatures(reply);
    settings.ExcludedOutgoingInviteAppKeys = GetExcludedOutgoingInviteAppKeys(reply);
    settings.UnreleasedAppKeys = GetUnreleasedAppKeys(reply);
    settings.ContactListSyncPageSize = GetPageSize(reply);
    settings.MaxConcurrentRpcs = GetMaxConcurrentRpcs(reply);
    settings.ContactListSyncInterval = GetSyncIntervalMs(reply);
    settings.MaxFriends = GetMaxFriends(reply);
    return settings;
}

ClientSettings::AppLinkType ClientSettingsExt::GetAppLinkType(const Reply& reply)
{
    return reply.FeatureFlags.Get().CrossGameSocialSettings.Get().AppLink;
}

// There is no fallback for a flag: an absent record and a sent false both read as false.
bool ClientSettingsExt::GetCodeNameEnabled(const Reply& reply)
{
    return Global(reply).CorvaneProfileCodenameOptOutEnabled;
}

// Gives one entry per wire entry, in the same order and with duplicates kept, since an unknown
// feature is replaced and not skipped.
std::vector<FeatureType> ClientSettingsExt::GetDisabledFeatures(const Reply& reply)
{
    const auto& wire = reply.FeatureFlags.Get().CrossGameSocialSettings.Get().DisabledFeatures;
    std::vector<FeatureType> features;
    features.reserve(wire.size());
    for (const auto feature : wire)
        features.push_back(ToFeatureType(feature));
    return features;
}

// The list is copied, so it stays valid after the reply has gone.
std::vector<std::string> ClientSettingsExt::GetExcludedOutgoingInviteAppKeys(const Reply& reply)
{
    return Global(reply).DisabledOutgoingGameInviteAppKey;
}

std::vector<std::string> ClientSettingsExt::GetUnreleasedAppKeys(const Reply& reply)
{
    return Global(reply).UnreleasedAppKey;
}

std::int32_t ClientSettingsExt::GetPageSize(const Reply& reply)
{
    return OrDefault(Global(reply).ContactListSyncPageSize, DefaultPageSize);
}

// A zero here means 10 calls at once, not "no limit" or "none".
std::int32_t ClientSettingsExt::GetMaxConcurrentRpcs(const Reply& reply)
{
    return OrDefault(Global(reply).ContactListConcurrentRpcSize, DefaultMaxConcurrentRpcs);
}

// Stays 64-bit throughout: the default of 1728000000 still fits in 32 bits, but 25 days
// (2160000000 ms) would not.
std::int64_t ClientSettingsExt::GetSyncIntervalMs(const Reply& reply)
{
    return OrDefault(Global(reply).ContactListSyncIntervalMs, DefaultSyncIntervalMs);
}

std::int32_t ClientSettingsExt::GetMaxFriends(const Reply& reply)
{
    return OrDefault(Global(reply).MaxFriends, DefaultMaxFriends);
}

// Maps by name and not by casting the number, because the two enums are separate and some names
// differ, such as GAME_INVITE_SENDER and SEND_GAME_INVITE. A new wire feature needs its own case
// here.
FeatureType ClientSettingsExt::ToFeatureType(WireFeatureType feature)
{
    switch (feature)
    {
    // Has its own case so that a plain UNSET passes without the error logged below.
    case WireFeatureType::UNSET:
        return FeatureType::UNSET;
    case WireFeatureType::CORVANE_PROFILE:
        return FeatureType::CORVANE_PROFILE;
    case WireFeatureType::ONLINE_STATUS:
        return FeatureType::ONLINE_STATUS;
    case WireFeatureType::CROSS_GAME_FRIEND_LIST:
        return FeatureType::CROSS_GAME_FRIENDS_LIST;
    case WireFeatureType::GAME_INVITE_SENDER:
        return FeatureType::SEND_GAME_INVITE;
    case WireFeatureType::SHARED_FRIEND_GRAPH:
        return FeatureType::SHARED_FRIEND_GRAPH;
    case WireFeatureType::NICKNAME:
        return FeatureType::NICKNAME;
    case WireFeatureType::CROSS_GAME_ONLINE_STATUS:
        return FeatureType::CROSS_GAME_ONLINE_STATUS;
    case WireFeatureType::GAME_INVITE_RECEIVER:
        return FeatureType::RECEIVE_GAME_INVITE;
    case WireFeatureType::ADDRESS_BOOK_IMPORT:
        return FeatureType::ADDRESS_BOOK_IMPORT;
    }
    // Reached only by values without a case above; the number is logged because there is no known
    // name to print.
    SocialClientApiLog::Error("Unrecognized feature type enum returned from the server {0}",
                              static_cast<std::int32_t>(feature));
    return FeatureType::UNSET;
}

} // namespace Corvane::Platform::SocialClientApis::Internal
