#pragma once
// Fights built from a template fixture, for ruvadi-fight, the tests, the benchmark and replays: a list of
// template envelopes (an UploadGameMasterTemplateRequest, the fake game server's form), a fight template's name
// and the heroes beside the player's avatar. The fixture's name spells all three ("templates=T fight=F
// heroes=A,B"), so a trace names what it was built from and a replay builds it again. Any thread, one build at
// a time per store.
//
//     auto fixture = TemplateFightFixture::Load("fixture-templates", "Fixture", {}, fixtureDir);
//     auto outcome = FightDriver::Run(*fixture, std::nullopt, FightMode::Test, true);

#include "combat/core/FightDriver.h"
#include "core/Result.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"

#include <string>
#include <vector>

namespace Ruvadi::State
{
class IGmtManager;
}

namespace Ruvadi::Combat::Core
{

struct TemplateFightFixture
{
    struct Parts
    {
        std::string Templates;
        std::string Fight;
        std::vector<std::string> Heroes;
    };

    // The level of the avatar and of every hero of such a fight, and the player's level its curves read.
    static constexpr int kLevel = 1;

    // nameOrFile: a fixture name resolved to NAME.bin in fixtureDir, or a path to such a file.
    [[nodiscard]] static Ruvadi::Core::Result<std::vector<Protos::Gmt::RuvadiGMTProto>>
    LoadTemplates(const std::string& nameOrFile, const std::string& fixtureDir);
    // The fight built on gmt with the avatar "PlayerAvatar" and the heroes, named by FixtureName(parts). The
    // avatar's gear points are the store's hero attributes named like the fight ("HEROAT_<fight>"), if any.
    [[nodiscard]] static Ruvadi::Core::Result<FightFixture> Build(const State::IGmtManager& gmt, const Parts& parts);
    // LoadTemplates, then Build on a store of them.
    [[nodiscard]] static Ruvadi::Core::Result<FightFixture> Load(const Parts& parts, const std::string& fixtureDir);

    [[nodiscard]] static std::string FixtureName(const Parts& parts);
    // The parts of a name FixtureName made; nothing for any other text.
    [[nodiscard]] static std::optional<Parts> ParseName(const std::string& name);
};

} // namespace Ruvadi::Combat::Core
