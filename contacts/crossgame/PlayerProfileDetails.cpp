/*
 * Filters a profile reply's per-game entries once, in the constructor, and derives names, times
 * and distances from the kept list. The getters can therefore rely on non-empty, unique app keys.
 */
#include "contacts/crossgame/PlayerProfileDetails.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

namespace Corvane::Platform::CrossGameSocial
{

AppPlayerDetails::AppPlayerDetails(const Entry& entry)
    : AppKey(entry.AppKey), Codename(entry.Codename), Level(entry.Level), LastPlayed(entry.LastPlayedTimestampMs)
{
}

// The kept entries are copies, so the caller's span need not outlive the constructor.
PlayerProfileDetails::PlayerProfileDetails(ProfileBlock playerDetails, std::span<const Entry> perAppDetails)
    : m_playerDetails(std::move(playerDetails)), m_perAppDetails(FilteredPlayerProfileDetails(perAppDetails))
{
}

std::vector<PlayerProfileDetails::Entry>
PlayerProfileDetails::FilteredPlayerProfileDetails(std::span<const Entry> entries)
{
    std::vector<Entry> kept;
    std::set<std::string> taken;
    // The empty-key test runs first, then insert reports whether the key is new: keys a, "", b, a
    // keep the first a and b.
    for (const Entry& entry : entries)
        if (!entry.AppKey.empty() && taken.insert(entry.AppKey).second)
            kept.push_back(entry);
    return kept;
}

std::string PlayerProfileDetails::Name() const
{
    const auto chosen =
        std::find_if(m_perAppDetails.begin(), m_perAppDetails.end(),
                     [this](const Entry& entry) { return entry.AppKey == m_playerDetails.ProfileNameAppKey; });
    // An empty ProfileNameAppKey matches no entry, since empty keys were filtered out, and so
    // falls through to the profile name. A hidden code name does the same.
    if (chosen != m_perAppDetails.end() && !chosen->Codename.empty())
        return chosen->Codename;
    return m_playerDetails.ProfileName;
}

std::int64_t PlayerProfileDetails::YearJoinedMs() const
{
    // Here 0 means "none yet", which is why times of 0 or below are skipped: 0, 500, 300 gives
    // 300.
    std::int64_t earliest = 0;
    for (const Entry& entry : m_perAppDetails)
        if (entry.SignedUpTimestampMs > 0 && (earliest == 0 || entry.SignedUpTimestampMs < earliest))
            earliest = entry.SignedUpTimestampMs;
    return earliest;
}

double PlayerProfileDetails::DistanceWalked() const
{
    // A distance the server cannot have meant (NaN) takes no part; without entries the distance is 0.
    double longest = 0.0;
    // Lets the first usable value replace the initial 0 even when it is negative: -5 and -2 give
    // -2, not 0. If all entries are NaN the result stays 0.
    bool any = false;
    for (const Entry& entry : m_perAppDetails)
    {
        if (std::isnan(entry.PlayerTotalWalkKm))
            continue;
        if (!any || entry.PlayerTotalWalkKm > longest)
            longest = entry.PlayerTotalWalkKm;
        any = true;
    }
    return longest;
}

std::vector<AppPlayerDetails> PlayerProfileDetails::AppPlayerDetailsList() const
{
    std::vector<AppPlayerDetails> list;
    list.reserve(m_perAppDetails.size());
    for (const Entry& entry : m_perAppDetails)
        list.emplace_back(entry);
    return list;
}

bool PlayerProfileDetails::IsLastPlayedDisabled() const
{
    // One entry with time 0 is enough; an empty list gives false.
    return std::any_of(m_perAppDetails.begin(), m_perAppDetails.end(),
                       [](const Entry& entry) { return entry.LastPlayedTimestampMs == 0; });
}

bool PlayerProfileDetails::IsShowCodeNamesDisabled() const
{
    // Looks at all kept entries, not just the one Name reads.
    return std::any_of(m_perAppDetails.begin(), m_perAppDetails.end(),
                       [](const Entry& entry) { return entry.Codename.empty(); });
}

} // namespace Corvane::Platform::CrossGameSocial
