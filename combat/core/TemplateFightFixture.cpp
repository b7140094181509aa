/*
 * Reads a list of templates from a file, builds one fight from them with the player's avatar and
 * the chosen heroes, and gives that fight a name that can be read back into the same parts. Load
 * chains the two steps, LoadTemplates and then Build on a store of its own, and hands on the first
 * error it meets. FixtureName and ParseName are a pair: the order, prefixes and separators of one
 * must match the other.
 */
#include "combat/core/TemplateFightFixture.h"

#include "combat/core/FightAssembly.h"
#include "engine/FileStore.h"
#include "state/rules/GeneralCombatCharacterData.h"
#include "state/rules/GmtStore.h"
#include "state/rules/ValueCurveManager.h"

#include <cstddef>
#include <filesystem>
#include <sstream>

namespace Ruvadi::Combat::Core
{

namespace
{
using Ruvadi::Core::ErrorCode;
using Templates = std::vector<Protos::Gmt::RuvadiGMTProto>;

// A template fixture's file is small; anything far larger is not one.
constexpr std::size_t kMaxFileBytes = 64u * 1024u * 1024u;
} // namespace

Ruvadi::Core::Result<Templates> TemplateFightFixture::LoadTemplates(const std::string& nameOrFile,
                                                                    const std::string& fixtureDir)
{
    using R = Ruvadi::Core::Result<Templates>;
    // A bare name such as "Basic" becomes fixtureDir/Basic.bin; text with a slash or the extension
    // .bin is taken as a path as it stands.
    std::filesystem::path path(nameOrFile);
    if (nameOrFile.find('/') == std::string::npos && path.extension() != ".bin")
        path = std::filesystem::path(fixtureDir) / (nameOrFile + ".bin");
    // Content the client only reads: a link is followed, but only a plain file within the cap is read.
    const auto read = Ruvadi::Engine::FileStore::ReadContent(path, kMaxFileBytes);
    // Tested before the general failure below, so that an unreadable file reports Io and other
    // failures report NotFound.
    if (read.Result.Status == Ruvadi::Engine::FileStatus::Unreadable)
        return R::Fail(ErrorCode::Io, "cannot read " + path.string());
    if (!read.Result.Ok())
        return R::Fail(ErrorCode::NotFound, "no template fixture " + nameOrFile + " (" + path.string() + ")");
    auto parsed = Protos::Gmt::UploadGameMasterTemplateRequest::ParseFrom(read.Bytes);
    if (!parsed)
        return R::Fail(ErrorCode::InvalidInput, "template fixture " + nameOrFile + " does not parse");
    return std::move(parsed->Template);
}

Ruvadi::Core::Result<FightFixture> TemplateFightFixture::Build(const State::IGmtManager& gmt, const Parts& parts)
{
    using R = Ruvadi::Core::Result<FightFixture>;
    const State::Rules::ValueCurveManager curves;
    std::vector<State::Rules::GeneralCombatCharacterData> characters;
    // The avatar must stay first: front() below gives it the player's attributes.
    characters.emplace_back("PlayerAvatar", kLevel, std::nullopt, "", "");
    // The avatar's gear points are the player's; a fixture gives them as the hero attributes named after its fight.
    if (const auto* gear = gmt.TryGet<Protos::Gmt::HeroAttributesProto>(parts.Fight))
        characters.front().SetPlayerAttributes(*gear);
    for (const auto& hero : parts.Heroes)
        characters.emplace_back(hero, kLevel, std::nullopt, "", "");
    FightRequest request;
    request.FightName = parts.Fight;
    request.ValueCurves = ValueCurveData{&curves, kLevel};
    // The pointers are taken only once the list is complete, since another emplace_back could move
    // its elements.
    for (const auto& c : characters)
        request.Characters.push_back(&c);
    auto built = FightAssembly::Build(gmt, request);
    if (!built)
        return R::Fail(built.Error().Code, built.Error().Message);
    return FightFixture{FixtureName(parts), std::move(built->Record), std::move(built->Constants)};
}

Ruvadi::Core::Result<FightFixture> TemplateFightFixture::Load(const Parts& parts, const std::string& fixtureDir)
{
    // A failure keeps its code and message; only the result's type changes.
    auto templates = LoadTemplates(parts.Templates, fixtureDir);
    if (!templates)
        return Ruvadi::Core::Result<FightFixture>::Fail(templates.Error().Code, templates.Error().Message);
    State::Rules::GmtStore store;
    store.SetTemplates(std::move(templates.Value()));
    return Build(store, parts);
}

std::string TemplateFightFixture::FixtureName(const Parts& parts)
{
    std::string heroes;
    // No comma stands before the first hero; without heroes the name ends in "heroes=", which
    // ParseName accepts.
    for (const auto& hero : parts.Heroes)
        heroes += (heroes.empty() ? "" : ",") + hero;
    return "templates=" + parts.Templates + " fight=" + parts.Fight + " heroes=" + heroes;
}

std::optional<TemplateFightFixture::Parts> TemplateFightFixture::ParseName(const std::string& name)
{
    std::istringstream in(name);
    std::string t, f, h, rest;
    // Exactly three words in this order pass; a fourth one read into rest refuses the name.
    if (!(in >> t >> f >> h) || (in >> rest) || t.rfind("templates=", 0) != 0 || f.rfind("fight=", 0) != 0 ||
        h.rfind("heroes=", 0) != 0)
        return std::nullopt;
    Parts parts{t.substr(10), f.substr(6), {}};
    std::string heroes = h.substr(7);
    // For "A,B" at goes 0, 2, 4 and stops past size 3. The <= lets "A," yield an empty second
    // hero.
    for (std::size_t at = 0; !heroes.empty() && at <= heroes.size();)
    {
        const auto comma = heroes.find(',', at);
        const auto end = comma == std::string::npos ? heroes.size() : comma;
        parts.Heroes.push_back(heroes.substr(at, end - at));
        at = end + 1;
    }
    // Only the hero list may be empty.
    if (parts.Templates.empty() || parts.Fight.empty())
        return std::nullopt;
    return parts;
}

} // namespace Ruvadi::Combat::Core
