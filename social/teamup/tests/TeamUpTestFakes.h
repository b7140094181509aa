#pragma once
// What the team-up tests stand on: an inventory holding one team-up record when set, a player with an id, and a
// team-up of the given members. Test-only.

#include "protocol/inventory/ActiveTeamUp.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"
#include "state/api/IInventoryManager.h"
#include "state/api/IPlayerManager.h"
#include "state/api/tests/ReadOnlyInventory.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Social::TeamUp::Testing
{

namespace Inv = Protos::Inventory;

// The inventory's one team-up record, when set.
class TeamUpInventory final : public State::Testing::ReadOnlyInventory
{
public:
    std::optional<Inv::ActiveTeamUpProto> TeamUp;

    [[nodiscard]] std::optional<Protocol::MessageRef> FindRecord(std::int32_t kind, std::string_view key) const override
    {
        if (TeamUp && kind == Inv::Type2Enum<Inv::ActiveTeamUpProto>() && key == "true")
            return Protocol::RefTo(*TeamUp);
        return std::nullopt;
    }
};

// The player with an id (the fixture player's own ones use no id).
class PlayerWithId final : public State::IPlayerManager
{
public:
    std::optional<std::string> Id;
    std::string Alias;
    [[nodiscard]] std::string PlayerAlias() const override { return Alias; }
    [[nodiscard]] std::optional<std::string> PlayerCodename() const override { return Alias; }
    [[nodiscard]] std::int32_t PlayerLevel() const override { return 1; }
    [[nodiscard]] std::optional<std::string> PlayerId() const override { return Id; }
    [[nodiscard]] std::optional<std::string> HelpshiftPlayerId() const override { return std::nullopt; }
    void SetPlayerCodename(const std::string&, CodenameCallback) override {}
    [[nodiscard]] Protos::PlayerLocaleProto GetLocale() const override { return {}; }
    [[nodiscard]] std::optional<Protos::Gmt::HeroAttributesProto> GetPlayerAttributes() override
    {
        return std::nullopt;
    }
    [[nodiscard]] std::uint32_t PresetIndex() const override { return 0; }
};

inline Inv::ActiveTeamUpProto TeamOf(std::vector<std::array<std::string, 2>> members, const std::string& host)
{
    Inv::ActiveTeamUpProto teamUp;
    teamUp.Id = "TU-FIXTURE";
    for (const auto& [id, codename] : members)
    {
        auto& member = teamUp.Members.emplace_back();
        member.PlayerId = id;
        member.PlayerCodename = codename;
        member.AuthRole = id == host ? Protos::Common::Teamup::TeamUpMemberRole::TUMR_HOST
                                     : Protos::Common::Teamup::TeamUpMemberRole::TUMR_MEMBER;
    }
    return teamUp;
}

} // namespace Ruvadi::Social::TeamUp::Testing
