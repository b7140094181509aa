/*
 * Turns a bot preset into the values of a player-like opponent and writes them over a fight
 * record. Create resolves the preset's level rules to plain numbers and its look to a concrete
 * avatar, then lists the avatar first and the allies after it in CharacterDatas.
 * UpdateCCODWithValues later pairs that list by position with the characters of team B's first
 * actor, so the order set in Create decides who is written where. Failures come back as a Result,
 * except that an unusable level rule falls back to 1.
 */
#include "combat/core/BotData.h"

#include "combat/core/IRandomAvatarSource.h"
#include "protocol/gmt/Valuecurve.msg.h"
#include "state/api/IGmtManager.h"
#include "state/rules/IValueCurveManager.h"

#include <exception>
#include <utility>

namespace Ruvadi::Combat::Core
{

namespace
{
using Gmt = ::Ruvadi::Protos::Gmt::Combat::CombatCoreBots;
using LevelRule = ::Ruvadi::Protos::Gmt::Combat::CharacterLevelProto;
using Wrapper = ::Ruvadi::Protos::Gmt::Combat::CharacterProtoWrapper;
using Ruvadi::Core::ErrorCode;
} // namespace

int BotData::GetCharacterLevel(const LevelRule& level, int playerLevel, const State::IGmtManager& gmtManager,
                               const State::Rules::IValueCurveManager* valueCurveManager)
{
    switch (level.TypeCase())
    {
    case LevelRule::TypeOneofCase::CharacterLevel:
        return level.CharacterLevel();
    case LevelRule::TypeOneofCase::RefVcLevelCurve:
    {
        const auto* curve = gmtManager.TryGet<Protos::Gmt::ValueCurveProto>(level.RefVcLevelCurve());
        // Both are needed, the template and the service that evaluates it. A curve name without a
        // template therefore yields a level 1 character, not a failed Create.
        if (curve == nullptr || valueCurveManager == nullptr)
            return 1;
        return valueCurveManager->EvaluateCurveInt(*curve, playerLevel);
    }
    default:
        return 1;
    }
}

Ruvadi::Core::Result<BotData> BotData::Create(std::string id, const Gmt& preset, int playerLevel,
                                              const State::IGmtManager& gmtManager,
                                              const State::Rules::IValueCurveManager* valueCurveManager,
                                              bool botStandalone, const IRandomAvatarSource* randomLooks)
{
    // Template lookups below, those for level curves included, may throw; the catch turns that
    // into InvalidInput.
    try
    {
        BotData bot;
        bot.OpponentAvatarID = std::move(id);
        bot.DifficultyTag = preset.Difficulty;
        bot.Ref_Action_AB01Chosen = preset.RefCcoaAb01;
        bot.Ref_Action_AB02Chosen = preset.RefCcoaAb02;
        bot.Level = GetCharacterLevel(preset.CharacterLevel.Get(), playerLevel, gmtManager, valueCurveManager);
        // The avatar must be entry 0: UpdateCCODWithValues fills that slot from the bot's own
        // fields and starts its loop over the list at 1.
        bot.CharacterDatas.emplace_back("PlayerAvatar", bot.Level, std::nullopt, bot.Ref_Action_AB01Chosen,
                                        bot.Ref_Action_AB02Chosen);
        using Model = Protos::Gmt::Combat::AvatarModel::ModelTypeOneofCase;
        // With no model, or a random model but no source for it, ModelRef stays empty and
        // UpdateCCODWithValues then clears the record's look.
        if (preset.AvatarModel.HasValue())
        {
            if (preset.AvatarModel->ModelTypeCase() == Model::RefPlavAvatarPreset)
            {
                const auto* look =
                    gmtManager.TryGet<Protos::Gmt::PlayerAvatar>(preset.AvatarModel->RefPlavAvatarPreset());
                // The message takes the id from bot, because the parameter was moved from above.
                if (look == nullptr)
                    return Ruvadi::Core::Result<BotData>::Fail(
                        ErrorCode::NotFound, "No PlayerAvatar entry named '" +
                                                 preset.AvatarModel->RefPlavAvatarPreset() +
                                                 "' found (the avatar preset of bot '" + bot.OpponentAvatarID + "')");
                bot.ModelRef = *look;
            }
            else if (preset.AvatarModel->ModelTypeCase() == Model::RandomModel && randomLooks != nullptr)
                bot.ModelRef = randomLooks->RandomizeAvatar();
        }
        // Kept for a standalone bot too; only the ally entries are left out, so its record update
        // touches just the first character.
        bot.BotAllyWrappers = preset.BotAllies;
        if (!botStandalone)
            for (const auto& ally : preset.BotAllies)
                bot.CharacterDatas.emplace_back(
                    ally.RefCcocCharacterId,
                    GetCharacterLevel(ally.LevelDetails.Get(), playerLevel, gmtManager, valueCurveManager),
                    std::nullopt, ally.RefCcoaAb01, ally.RefCcoaAb02);
        return bot;
    }
    catch (const std::exception& e)
    {
        // A template of another kind under a bot's id (the store's type error).
        return Ruvadi::Core::Result<BotData>::Fail(ErrorCode::InvalidInput, e.what());
    }
}

Ruvadi::Core::Result<void> BotData::UpdateCCODWithValues(Protos::Gmt::Combat::CombatCoreDataProto& record) const
{
    using Fail = Ruvadi::Core::Result<void>;
    // Every check stands before the first write; one added below it could leave a record half
    // changed.
    if (record.TeamB.empty() || record.TeamB[0].Rows.empty() || record.TeamB[0].Rows[0].Actor.empty())
        return Fail::Fail(ErrorCode::InvalidInput, "bot '" + OpponentAvatarID + "': team B has no first actor");
    auto& actor = record.TeamB[0].Rows[0].Actor[0];
    // Surplus characters are accepted: an avatar with two allies makes 3 entries, so 2 characters
    // fail, 3 fit, and with 4 the last keeps its values.
    if (actor.CharacterData.size() < CharacterDatas.size())
        return Fail::Fail(ErrorCode::InvalidInput, "bot '" + OpponentAvatarID + "': team B's first actor holds " +
                                                       std::to_string(actor.CharacterData.size()) + " characters for " +
                                                       std::to_string(CharacterDatas.size()) + " bot characters");
    // The empty test matters for a bot without entries: 0 < 0 is false, so the size check lets an
    // empty actor through.
    if (actor.CharacterData.empty() ||
        actor.CharacterData[0].OneofCharacterCase() != Wrapper::OneofCharacterOneofCase::Avatar)
        return Fail::Fail(ErrorCode::InvalidInput,
                          "bot '" + OpponentAvatarID + "': team B's first character is not an avatar");
    auto& avatar = actor.CharacterData[0];
    avatar.MutableAvatar().AvatarId = OpponentAvatarID;
    // Replaces the record's level rule with the number Create resolved. Character::ReadTemplate
    // takes a level from this case alone and leaves 0 for a curve.
    avatar.CharacterLevel.Mutable().SetCharacterLevel(Level);
    if (ModelRef)
        avatar.MutableAvatar().AvatarModel = *ModelRef;
    else
        avatar.MutableAvatar().AvatarModel.Reset();
    // Entry i goes to character i. The abilities chosen for an ally are not written; they stay in
    // CharacterDatas.
    for (std::size_t i = 1; i < CharacterDatas.size(); ++i)
    {
        auto& character = actor.CharacterData[i];
        character.MutableCharacter().RefCcocCharacterId = CharacterDatas[i].Name();
        character.CharacterLevel.Mutable().SetCharacterLevel(CharacterDatas[i].Level());
    }
    return Fail::Ok();
}

} // namespace Ruvadi::Combat::Core
