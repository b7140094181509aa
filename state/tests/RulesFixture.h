/*
 * Builds template envelopes and inventory records as values, plus a player that holds them, for
 * tests of the rule managers. Templates refer to each other by id without the type prefix, so a
 * changed key has to be changed in each string that names it. RulesPlayer installs the template
 * set first and then applies the records as one inventory delta. The expression and condition
 * builders touch no shared state, and their results nest: expressions go into Compare, conditions
 * into All, Any and Negate.
 */
#pragma once
// The templates and records of one player that the condition and expression tests read: two heroes (Ace unlocked
// at level 5, Bolt known but locked), a quest held for Ace at progress 2 of 3, the realities Prime (starting) and
// Mirror, and the vault items, entitlements and combat templates the expressions read.

#include "protocol/combat/CombatcoreCharacter.msg.h"
#include "protocol/combat/CombatcoreConstants.msg.h"
#include "protocol/core/PlayerProfile.msg.h"
#include "state/tests/RulesWorld.h"

namespace Ruvadi::State::Testing
{

namespace Gmt = Protos::Gmt;
namespace Common = Protos::Common;

// The two heroes made here differ only in key, alignment and faction. Rarity, rank and trait are
// the same for both, so a condition on one of those cannot tell Ace from Bolt.
inline RuvadiGMTProto Hero(const std::string& key, Common::CharacterAlignment alignment, std::string faction)
{
    return Envelope("CI_" + key,
                    [&](RuvadiGMTProto& e)
                    {
                        auto& info = e.MutableCharacterInfo();
                        info.Name = key;
                        info.Rarity = Common::CharacterRarity::CR_EPIC;
                        info.Alignment = alignment;
                        info.Rank = Common::CharacterRank::CRNK_FEATURED;
                        // Moves out of the parameter that the lambda captured by reference, so the
                        // lambda may run only once per call; a second run would store a moved-from
                        // string.
                        info.RefFacFactions = {std::move(faction)};
                        info.TraitsSet = {Common::CharacterTrait::CT_CRAFTING};
                    });
}

inline RuvadiGMTProto Playable(const std::string& key)
{
    // Must get the same key as Hero: PC_Ace refers to "Ace", which is the template CI_Ace.
    return Envelope("PC_" + key,
                    [&](RuvadiGMTProto& e)
                    {
                        auto& p = e.MutablePlayableCharacter();
                        p.RefCiCharacterInfo = key;
                        p.RefCcocCombatData = key;
                        Gmt::SkillSetLink link;
                        link.SetType = Common::SkillSetType::INCIDENT;
                        // Both heroes share this one skill set. The reference leads to CSS_Clever,
                        // its skill leads to VC_Rating, and a change at either place affects Ace
                        // and Bolt alike.
                        link.RefCssCharacterSkillSet = "Clever";
                        p.SkillSets.push_back(link);
                    });
}

inline std::vector<RuvadiGMTProto> RulesTemplates()
{
    std::vector<RuvadiGMTProto> all = {
        Hero("Ace", Common::CharacterAlignment::CA_HERO, "Guild"),
        Hero("Bolt", Common::CharacterAlignment::CA_VILLAIN, "Syndicate"),
        Playable("Ace"),
        Playable("Bolt"),
        Envelope("CSS_Clever",
                 [](RuvadiGMTProto& e)
                 {
                     Common::CharacterSkillProto skill;
                     skill.Type = Common::CharacterSkillType::CST_TECH;
                     skill.RefVcValue = "Rating";
                     e.MutableCharacterSkillSet().Skills.push_back(skill);
                 }),
        Envelope("VC_Rating",
                 [](RuvadiGMTProto& e)
                 {
                     auto& table = e.MutableValueCurve().MutableTable();
                     // Rows go in ascending order of In. An input of 5, the level Ace has in
                     // RulesPlayer, falls exactly on the second row with Out 8; an input of 3 lies
                     // between the rows and depends on how the curve is read there.
                     for (const auto& [in, out] : {std::pair{1, 3}, std::pair{5, 8}})
                     {
                         Gmt::ValueCurveTableProto_TableEntryProto row;
                         row.In = in;
                         row.Out = out;
                         table.Rows.push_back(row);
                     }
                 }),
        Envelope("CCV_CharacterConfigValues",
                 [](RuvadiGMTProto& e)
                 {
                     auto& config = e.MutableCharacterConfigValues();
                     // An exponent of 1 leaves its base unchanged, and 0.5 has an exact float
                     // form, so neither adds a rounding error to an expected value.
                     config.SkillExponent = 1;
                     config.SkillMultiplier = 2;
                     config.SkillBaseStatPercent = 0.5F;
                 }),
        Envelope("TA_Collect", [](RuvadiGMTProto& e) { e.MutableTask().Threshold = 3; }),
        Envelope("QG_AceQuest",
                 [](RuvadiGMTProto& e)
                 {
                     // The template holds no progress. It names the task, whose threshold is 3,
                     // while the progress comes from the player's quest record; with 2 stored
                     // there, one more step reaches the threshold.
                     auto& giver = e.MutableQuestGiver();
                     giver.RefTaTaskProto = "Collect";
                     giver.RefCiCharInfo = "Ace";
                 }),
        Envelope("ARP_Prime", [](RuvadiGMTProto& e) { e.MutableAltReality().IsStartingReality = true; }),
        Envelope("ARP_Mirror", [](RuvadiGMTProto& e) { e.MutableAltReality().RefCondAvailabilityCond = "Yes"; }),
        Envelope("COND_Yes", [](RuvadiGMTProto& e) { e.MutableConditional().MutableTrueValue(); }),
        Envelope("CCOCC_Default",
                 [](RuvadiGMTProto& e)
                 {
                     auto& k = e.MutableCombatConstants();
                     // Apart from the 500 hit points and the shield share of 0.2, the values here
                     // are 1, as are the avatar's two mods below, so they drop out of a product.
                     // 500 times 0.2 is 100, which is easy to check by hand.
                     k.BaseMaxHP = 500;
                     k.BaseMaxHPExponent = 1;
                     k.PercentOfHPIsHealth = 1;
                     k.PercentOfHPIsShields = 0.2F;
                     k.BaseStatPctTeamA = 1;
                     k.BaseStatPctTeamB = 1;
                 }),
        Envelope("CCOC_PlayerAvatar",
                 [](RuvadiGMTProto& e)
                 {
                     auto& character = e.MutableCombatCoreCharacter();
                     character.Name = "PlayerAvatar";
                     // Must name the CCOCV_ template below without its prefix; that one carries
                     // the avatar's health and shield mods.
                     character.Version.emplace_back().SetRefCcocvVersion("PlayerAvatar_Default");
                 }),
        Envelope("CCOCV_PlayerAvatar_Default",
                 [](RuvadiGMTProto& e)
                 {
                     auto& avatar = e.MutableCombatCoreCharVersion().MutableAvatar();
                     avatar.HpMod = 1;
                     avatar.ShieldMod = 1;
                 }),
    };
    return all;
}

inline RuvadiInventoryItemProto HeroRecord(const std::string& key, int level)
{
    return Record(
        [&](RuvadiInventoryItemProto& item)
        {
            // Rank is fixed at 1, so tests can vary only the key and the level through this
            // helper.
            auto& hero = item.MutablePlayerCharacter();
            hero.RefCiCharacterInfo = key;
            hero.Level = level;
            hero.Rank = 1;
        });
}

inline RuvadiInventoryItemProto VaultRecord(const std::string& id, int quantity)
{
    return Record(
        [&](RuvadiInventoryItemProto& item)
        {
            // Both calls have to reach the same nested item: the first one creates it and sets the
            // id, the second adds the quantity.
            item.MutablePlayerVaultItem().RefViId = id;
            item.MutablePlayerVaultItem().Quantity = quantity;
        });
}

inline RuvadiInventoryItemProto EntitlementRecord(const std::string& id, int value)
{
    return Record(
        [&](RuvadiInventoryItemProto& item)
        {
            auto& entitlement = item.MutablePlayerEntitlement();
            // One string serves as the record's own id and as the reference to the entitlement, so
            // two records for the same entitlement would also share their id.
            entitlement.Id = id;
            entitlement.RefEnEntitlementId = id;
            entitlement.Value = value;
        });
}

inline RuvadiInventoryItemProto QuestRecord(const std::string& id, int progress, Common::EncounterSource source = {},
                                            bool ignored = false)
{
    return Record(
        [&](RuvadiInventoryItemProto& item)
        {
            auto& quest = item.MutableQuestGiverItem();
            quest.Id = id;
            // The task is fixed, so quests made with different ids still share the threshold of 3
            // from TA_Collect. The id itself is the quest giver's id without its prefix, as in
            // "AceQuest" for QG_AceQuest.
            quest.RefTaTaskProto = "Collect";
            quest.Progress = progress;
            quest.Source = source;
            quest.IgnoreOnSlotCount = ignored;
        });
}

inline RuvadiInventoryItemProto DamageRecord(int health, int shields)
{
    return Record(
        [&](RuvadiInventoryItemProto& item)
        {
            // Stores the damage taken, not what is left: 100 and 0 mean a loss of 100 health and
            // untouched shields.
            auto& profile = item.MutablePlayerProfile();
            profile.HealthDamage = health;
            profile.ShieldsDamage = shields;
        });
}

// Expression builders.
inline Gmt::NumExpressionProto Constant(double value)
{
    Gmt::NumExpressionProto e;
    e.SetValue(value);
    return e;
}

inline Gmt::NumExpressionProto VaultQuantity(const std::string& id)
{
    Gmt::NumExpressionProto e;
    e.MutableVaultItem().RefViVaultItemId = id;
    return e;
}

inline Gmt::NumExpressionProto EntitlementValue(const std::string& id)
{
    Gmt::NumExpressionProto e;
    e.MutableEntitlement().RefEnEntitlementId = id;
    return e;
}

inline Gmt::NumExpressionProto CharacterLevel(const std::string& id)
{
    Gmt::NumExpressionProto e;
    e.MutableCharacterLevel().RefCiCharacterId = id;
    return e;
}

// Condition builders.
inline Gmt::ConditionalProto Compare(Gmt::NumExpressionProto left, Gmt::NumTest::Types::OpEnum op,
                                     Gmt::NumExpressionProto right)
{
    Gmt::ConditionalProto c;
    auto& test = c.MutableNumTest();
    // Both sides are taken by value and moved in, so a nested expression is not copied again. In
    // RulesPlayer, VaultQuantity("Shard_Ace") against Constant(4) puts equal values on both sides,
    // the edge where strict and non-strict operators differ.
    test.Left = std::move(left);
    test.Op = op;
    test.Right = std::move(right);
    return c;
}

inline Gmt::ConditionalProto True()
{
    Gmt::ConditionalProto c;
    // The call alone selects the kind of condition; there is nothing to fill in, so its result is
    // dropped.
    c.MutableTrueValue();
    return c;
}

inline Gmt::ConditionalProto False()
{
    Gmt::ConditionalProto c;
    c.MutableFalseValue();
    return c;
}

inline Gmt::ConditionalProto IsDay()
{
    Gmt::ConditionalProto c;
    c.MutableIsDay();
    return c;
}

inline Gmt::ConditionalProto All(std::vector<Gmt::ConditionalProto> members)
{
    Gmt::ConditionalProto c;
    // An empty list still makes an And condition, just one without members, so its outcome is up
    // to the evaluator's rule for that case. Any does the same with Or.
    c.MutableAnd().Conditional = std::move(members);
    return c;
}

inline Gmt::ConditionalProto Any(std::vector<Gmt::ConditionalProto> members)
{
    Gmt::ConditionalProto c;
    c.MutableOr().Conditional = std::move(members);
    return c;
}

inline Gmt::ConditionalProto Negate(Gmt::ConditionalProto member)
{
    Gmt::ConditionalProto c;
    c.MutableNot().Conditional = std::move(member);
    return c;
}

inline Gmt::ConditionalProto IsCharacter(const std::string& id)
{
    Gmt::ConditionalProto c;
    c.MutableIsCharacter().RefCiCharacterId = id;
    return c;
}

// The player of the rule tests: Ace unlocked at level 5, 4 shards of Ace, a starter pack of 1 and the player level
// entitlement 9 (level 10), the Ace quest at progress 2, a profile with 100 health damage.
class RulesPlayer : public RulesWorld
{
protected:
    void SetUp() override
    {
        // Has to come first: it creates the roster that SetTemplates starts again, and puts the
        // managers in place.
        RulesWorld::SetUp();
        SetTemplates(RulesTemplates());
        // Only Ace gets a hero record, and that is what leaves Bolt locked although his templates
        // exist.
        Hold({HeroRecord("Ace", 5), VaultRecord("Shard_Ace", 4), EntitlementRecord("EN_starter_pack", 1),
              EntitlementRecord("PlayerLevel", 9), QuestRecord("AceQuest", 2), DamageRecord(100, 0)});
        // Set apart from the PlayerLevel entitlement above and not derived from it, so a test that
        // changes one has to change the other to keep 9 and 10 in step.
        Player.Level = 10;
    }
};

} // namespace Ruvadi::State::Testing
