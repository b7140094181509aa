#pragma once
// One profile reply as the screens read it: the profile block and the reply's per-game entries, filtered once when
// the record is made (entries without an app key and repeats of an app key dropped, the first occurrence kept, reply
// order kept). Every derived value is computed on each read. Any thread (a value type).
//
//     const PlayerProfileDetails profile(reply.ProfileDetails.Get(), reply.PlayerProfileDetails);
//     label.SetText(profile.Name());

#include "protocol/social/SocialV2.msg.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Corvane::Platform::CrossGameSocial
{

// One game's entry of a profile, as the game rows show it.
struct AppPlayerDetails
{
    using Entry = Platform::Internal::Protos::GetProfileResponse::Types::PlayerProfileDetailsProto;

    AppPlayerDetails() = default;
    explicit AppPlayerDetails(const Entry& entry);

    std::string AppKey;
    std::string Codename;
    std::int32_t Level = 0;
    std::int64_t LastPlayed = 0; // milliseconds since 1970-01-01 UTC

    friend bool operator==(const AppPlayerDetails&, const AppPlayerDetails&) = default;
};

class PlayerProfileDetails
{
public:
    using ProfileBlock = Platform::Internal::Protos::ProfileDetailsProto;
    using Entry = AppPlayerDetails::Entry;

    PlayerProfileDetails() = default;
    PlayerProfileDetails(ProfileBlock playerDetails, std::span<const Entry> perAppDetails);

    // The reply's entries with an empty app key or an app key already taken left out.
    [[nodiscard]] static std::vector<Entry> FilteredPlayerProfileDetails(std::span<const Entry> entries);

    // The code name of the first entry of the game the player shows their name from, when it has one; otherwise
    // the profile name.
    [[nodiscard]] std::string Name() const;
    [[nodiscard]] const std::string& Nickname() const { return m_playerDetails.Nickname; }
    [[nodiscard]] const std::string& AppOfName() const { return m_playerDetails.ProfileNameAppKey; }
    // The earliest sign-up time above 0; 0 when no entry has one.
    [[nodiscard]] std::int64_t YearJoinedMs() const;
    // The longest walked distance of the entries; 0 without entries.
    [[nodiscard]] double DistanceWalked() const;
    [[nodiscard]] std::vector<AppPlayerDetails> AppPlayerDetailsList() const;
    // Whether some game hides when the player last played it (its time is 0).
    [[nodiscard]] bool IsLastPlayedDisabled() const;
    // Whether some game hides the player's code name (it is empty).
    [[nodiscard]] bool IsShowCodeNamesDisabled() const;

    [[nodiscard]] const ProfileBlock& PlayerDetails() const { return m_playerDetails; }
    [[nodiscard]] const std::vector<Entry>& PerAppDetails() const { return m_perAppDetails; }

private:
    ProfileBlock m_playerDetails;
    std::vector<Entry> m_perAppDetails;
};

} // namespace Corvane::Platform::CrossGameSocial
