// The asset addresses built from game ids, their checks of empty input, and the player's portrait URL.

#include "ui/framework/controls/UIAssetLoadHelper.h"

#include "core/Singleton.h"
#include "core/tests/LogCapture.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"
#include "state/api/ISettingsManager.h"
#include "state/rules/GmtStore.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace Ruvadi::UI::Framework
{
namespace
{

using Helper = UIAssetLoadHelper;

// One row of the table below. The address is built inside the test body, not while the table is
// set up, so each row runs and reports as a test of its own.
struct AddressCase
{
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits or underscores.
    const char* Name;
    // Wraps the call because the builders take different arguments: one or two strings, a flag or
    // a rarity.
    std::function<std::string()> Build;
    const char* Expected;
};

// The instantiation puts its prefix in front, so the rows run as Builders/AssetAddress, apart from
// the plain AssetAddress tests further down that share the name.
class AssetAddress : public testing::TestWithParam<AddressCase>
{
};

TEST_P(AssetAddress, IsBuiltFromTheId)
{
    // Expected is a C string but the left side is a std::string, so the text is compared and not
    // the pointers.
    EXPECT_EQ(GetParam().Build(), GetParam().Expected);
}

// The rows pin how an id becomes a name. The stem drops everything up to the first underscore,
// title-cases the remaining parts and joins them: SK_FIRE_BLAST leaves FIRE and BLAST, hence
// FireBlast, and the empty parts of SK__a__B_ vanish, leaving AB. Without an underscore, skills
// and traits give an empty address, while a faction keeps its id, so Wardens passes through. An
// empty character id reads MISSING for the first ability but gives no address for the Oathbound
// portrait.
INSTANTIATE_TEST_SUITE_P(
    Builders, AssetAddress,
    testing::Values(
        AddressCase{"Portrait", [] { return Helper::GetPortraitId("blaze"); }, "UI_Portrait_blaze"},
        AddressCase{"BriefcaseWithTier", [] { return Helper::GetBriefcaseVaultItemIconId("Briefcase_Gold_Tier2"); },
                    "UI_Icon_VaultItem_Briefcase_Gold"},
        AddressCase{"BriefcaseWithoutTier", [] { return Helper::GetBriefcaseVaultItemIconId("Briefcase_Gold"); },
                    "UI_Icon_VaultItem_Briefcase_Gold"},
        AddressCase{"BriefcaseCutAtTheFirstTier",
                    [] { return Helper::GetBriefcaseVaultItemIconId("Case_Tier1_Tier2"); }, "UI_Icon_VaultItem_Case"},
        AddressCase{"Skill", [] { return Helper::GetSkillIconId("SK_FIRE_BLAST"); }, "UI_Icon_FireBlast_Skill"},
        AddressCase{"SkillEmpty", [] { return Helper::GetSkillIconId(""); }, ""},
        AddressCase{"SkillWithoutStem", [] { return Helper::GetSkillIconId("FIREBLAST"); }, ""},
        AddressCase{"IconStem", [] { return Helper::GetIconGmtId("TR_iron_WILL"); }, "IronWill"},
        AddressCase{"IconStemEmpty", [] { return Helper::GetIconGmtId(""); }, ""},
        AddressCase{"IconStemWithoutUnderscore", [] { return Helper::GetIconGmtId("FIREBLAST"); }, ""},
        AddressCase{"IconStemEmptyParts", [] { return Helper::GetIconGmtId("SK__a__B_"); }, "AB"},
        AddressCase{"Faction", [] { return Helper::GetFactionIconId("FAC_NIGHT_WATCH"); },
                    "UI_Icon_NightWatch_Faction"},
        AddressCase{"FactionWithoutStem", [] { return Helper::GetFactionIconId("Wardens"); },
                    "UI_Icon_Wardens_Faction"},
        AddressCase{"FactionEmpty", [] { return Helper::GetFactionIconId(""); }, ""},
        AddressCase{"Reality", [] { return Helper::GetRealityIconId("Prime"); }, "UI_Icon_Prime_Reality"},
        AddressCase{"RealityPreview", [] { return Helper::GetRealityPreviewId("Prime"); }, "UI_Preview_Prime_Reality"},
        AddressCase{"Ability1", [] { return Helper::GetAbility1IconId("blaze"); }, "UI_Icon_blaze_Ability1"},
        AddressCase{"Ability2", [] { return Helper::GetAbility2IconId("blaze"); }, "UI_Icon_blaze_Ability2"},
        AddressCase{"AllyAbility", [] { return Helper::GetAllyAbility("blaze"); }, "UI_Icon_blaze_AllyAbility_01"},
        AddressCase{"PlayerAbility", [] { return Helper::GetPlayerAbility("blaze"); },
                    "UI_Icon_blaze_PlayerAbility_01"},
        AddressCase{"AbilityWithoutCharacter", [] { return Helper::GetAbility1IconId(""); },
                    "UI_Icon_MISSING_Ability1"},
        AddressCase{"AbilityIconSuffix", [] { return Helper::GetAbilityIcon("frost", "_Ultimate"); },
                    "UI_Icon_frost_Ultimate"},
        AddressCase{"AvatarCollectable", [] { return Helper::GetAvatarCollectableIcon("hat_7"); }, "UI_Icon_hat_7"},
        AddressCase{"AbilityId", [] { return Helper::GetAbilityIconId("AB_dash"); }, "UI_Icon_AB_dash"},
        AddressCase{"Equipable", [] { return Helper::GetEquipableIconId("visor"); }, "UI_Icon_Eqp_visor"},
        AddressCase{"RiftRescueShot", [] { return Helper::GetRiftRescueShotIconId("lob"); }, "UI_Icon_Shot_lob"},
        AddressCase{"Oathbound", [] { return Helper::GetOathboundPortraitId("blaze"); }, "UI_Icon_blaze_Oathbound"},
        AddressCase{"OathboundEmpty", [] { return Helper::GetOathboundPortraitId(""); }, ""},
        AddressCase{"Proc", [] { return Helper::GetProcIcon("burn"); }, "UI_Icon_CCOPC_burn"},
        AddressCase{"ProcEmpty", [] { return Helper::GetProcIcon(""); }, ""},
        AddressCase{"ProcBuff", [] { return Helper::GetProcBg(true); }, "UI_Icon_CCOPC_Positive_Background"},
        AddressCase{"ProcDebuff", [] { return Helper::GetProcBg(false); }, "UI_Icon_CCOPC_Negative_Background"},
        AddressCase{"Trait", [] { return Helper::GetTraitIconId("TR_IRON_WILL"); }, "UI_Icon_IronWill_Trait"},
        AddressCase{"TraitEmpty", [] { return Helper::GetTraitIconId(""); }, ""},
        AddressCase{"TraitWithoutStem", [] { return Helper::GetTraitIconId("IRONWILL"); }, ""},
        AddressCase{"Vault", [] { return Helper::GetVaultIconId("Armory"); }, "UI_Icon_Vault_Armory"},
        AddressCase{"Campaign", [] { return Helper::GetCampaignIconId("harbour"); }, "UI_Icon_harbour"},
        AddressCase{"CampaignMission", [] { return Helper::GetCampaignMissionIconId("Boss"); },
                    "UI_Icon_Campaign_Mission_Boss"},
        AddressCase{"CampaignHeader", [] { return Helper::GetCampaignHeaderIconId("harbour"); },
                    "UI_Icon_Header_harbour"},
        AddressCase{"HeroicsEpic", [] { return Helper::GetHeroicsEnvironmentId(Protos::Gmt::RarityType::Epic); },
                    "Env_Heroics_Epic_Preview"},
        AddressCase{"HeroicsNoRarity",
                    [] { return Helper::GetHeroicsEnvironmentId(Protos::Gmt::RarityType::NoRarity); },
                    "Env_Heroics_Common_Preview"}),
    [](const auto& info) { return std::string(info.param.Name); });

// The text is spelled out as UTF-8 bytes, so it does not depend on the source file's encoding. The
// last part is a small accented e, T and a capital accented E; it comes out with the first letter
// capital and the last one small, so casing reaches beyond ASCII. A character that is a hex digit
// must not directly follow such an escape, or it is read as part of it.
TEST(AssetAddress, TitleCaseFollowsTheUsEnglishRules)
{
    // Lower-cased first, so a Turkish dotted capital I reads as i with its dot, as en-US maps it.
    EXPECT_EQ(Helper::GetIconGmtId("SK_\xC4\xB0NTO_\xC3\xA9T\xC3\x89"), "I\xCC\x87nto\xC3\x89t\xC3\xA9");
    EXPECT_EQ(Helper::GetIconGmtId("SK_ice_IGLOO"), "IceIgloo");
}

TEST(AssetAddress, AtlasPathChangesOncePerNewPathForTheRuntimesLife)
{
    EXPECT_TRUE(Helper::DidAtlasPathChange("atlas/first")); // no runtime: nothing is remembered
    EXPECT_TRUE(Helper::DidAtlasPathChange("atlas/first"));

    auto runtime = std::make_shared<Engine::Runtime>(std::make_shared<Engine::ManualClock>(), Engine::AppInfo{},
                                                     Engine::DeviceInfo{});
    // Held in a named local so that the runtime stays installed until the test ends.
    const auto swap = Core::Singleton<Engine::Runtime>::Temp(runtime);
    // True again although the same path was passed twice before, since those calls had no runtime
    // to remember it in.
    EXPECT_TRUE(Helper::DidAtlasPathChange("atlas/first"));
    EXPECT_FALSE(Helper::DidAtlasPathChange("atlas/first"));
    EXPECT_FALSE(Helper::DidAtlasPathChange("atlas/first"));
    EXPECT_TRUE(Helper::DidAtlasPathChange("atlas/second"));
    // Only the latest path counts: the first one was seen before, but the second came in between,
    // so going back is a change.
    EXPECT_TRUE(Helper::DidAtlasPathChange("atlas/first"));
}

// Installs a template store with a briefcase, another vault item and two avatar collectables, one
// with an icon override and one without. The helper reaches the store through the singleton, so
// the tests pass nothing but ids.
class TemplateAddresses : public testing::Test
{
protected:
    void SetUp() override
    {
        Protos::Gmt::RuvadiGMTProto briefcase;
        // Stored ids carry a prefix, VI_ here and AVCO_ for the collectables, while the tests ask
        // with the bare id, so the lookup has to account for it.
        briefcase.TemplateId = "VI_Briefcase_Gold_Tier2";
        // Calling the mutable accessor is enough to choose the item's kind; its result is not
        // needed.
        briefcase.MutableVaultItem().MutableBriefcaseData();
        Protos::Gmt::RuvadiGMTProto potion;
        potion.TemplateId = "VI_Potion_Tier2";
        // Another kind of vault item with the same tier ending, to show that the ending is cut for
        // the briefcase and not for every item.
        potion.MutableVaultItem().MutableConsumeEffects();
        Protos::Gmt::RuvadiGMTProto hat;
        hat.TemplateId = "AVCO_hat_7";
        hat.MutableAvatarCollectable().U3DIconOverride = "UI_Icon_HatOverride";
        Protos::Gmt::RuvadiGMTProto scarf;
        scarf.TemplateId = "AVCO_scarf_2";
        // Present but without an override, so the icon address has to come from the id.
        scarf.MutableAvatarCollectable();
        m_templates->SetTemplates({briefcase, potion, hat, scarf});
    }

    // Declared before the swap because the swap's initialiser uses this pointer. SetUp runs after
    // both, so the store is already installed when it is filled.
    std::shared_ptr<State::Rules::GmtStore> m_templates = std::make_shared<State::Rules::GmtStore>();
    Core::Singleton<State::IGmtManager>::Restore m_gmtSwap = Core::Singleton<State::IGmtManager>::Temp(m_templates);
};

TEST_F(TemplateAddresses, VaultItemsByTheirTemplate)
{
    EXPECT_EQ(Helper::GetVaultItemIconId("Briefcase_Gold_Tier2"), "UI_Icon_VaultItem_Briefcase_Gold");
    EXPECT_EQ(Helper::GetVaultItemIconId("Potion_Tier2"), "UI_Icon_VaultItem_Potion_Tier2");
    // An item without a template is no failure: its plain address.
    EXPECT_EQ(Helper::GetVaultItemIconId("Unlisted_Tier3"), "UI_Icon_VaultItem_Unlisted_Tier3");
}

TEST_F(TemplateAddresses, AvatarIconsByTheirTemplate)
{
    EXPECT_EQ(Helper::GetAvatarIconAddress("hat_7"), "UI_Icon_HatOverride");
    EXPECT_EQ(Helper::GetAvatarIconAddress("scarf_2"), "UI_Icon_scarf_2");
    // Unlike a vault item, a collectable without a template gets no address, not even one built
    // from its id.
    EXPECT_EQ(Helper::GetAvatarIconAddress("boots_1"), "");
}

TEST_F(TemplateAddresses, InventoryItemsByTheirKind)
{
    using Protos::Inventory::RuvadiInventoryItemProto;
    struct Case
    {
        const char* Name;
        std::function<void(RuvadiInventoryItemProto&)> Fill;
        const char* Expected;
    };
    // The briefcase row loses its tier, so it takes the same path as GetVaultItemIconId. The
    // collectable row ignores the stored override: hat_7 gives UI_Icon_hat_7 here, while
    // GetAvatarIconAddress gives UI_Icon_HatOverride. A kind without an icon and an item without a
    // kind both give an empty address.
    const Case cases[] = {
        {"VaultItem", [](auto& item) { item.MutablePlayerVaultItem().RefViId = "Briefcase_Gold_Tier2"; },
         "UI_Icon_VaultItem_Briefcase_Gold"},
        {"Vault", [](auto& item) { item.MutablePlayerVault().RefVtId = "Armory"; }, "UI_Icon_Vault_Armory"},
        {"Equipable", [](auto& item) { item.MutablePlayerEquipable().RefCcoeqEquipableId = "visor"; },
         "UI_Icon_Eqp_visor"},
        {"Shot", [](auto& item) { item.MutableRiftRescueShotItem().RefRrscShotConfig = "lob"; }, "UI_Icon_Shot_lob"},
        {"Collectable", [](auto& item) { item.MutablePlayerAvatarCollectable().RefAvcoId = "hat_7"; }, "UI_Icon_hat_7"},
        {"OtherKind", [](auto& item) { item.MutableCharacterRankExperience().RefCiCharacterId = "blaze"; }, ""},
        {"NoKind", [](auto&) {}, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // A new item for each row, so that no kind set by an earlier row is left in it.
        RuvadiInventoryItemProto item;
        c.Fill(item);
        EXPECT_EQ(Helper::GetIconIdFromItem(&item), c.Expected);
    }
    EXPECT_EQ(Helper::GetIconIdFromItem(nullptr), "");
}

class FixedSettings final : public State::ISettingsManager
{
public:
    // Null while Held is false, so a test can have a manager that has no settings to give.
    [[nodiscard]] const Protos::GlobalSettingsProto* GetSettings() const override { return Held ? &Settings : nullptr; }
    [[nodiscard]] const std::string& Sha1() const override { return m_sha1; }

    Protos::GlobalSettingsProto Settings;
    bool Held = true;

private:
    // A member because Sha1 returns a reference, which must stay valid after the call.
    std::string m_sha1;
};

class PortraitUrl : public testing::Test
{
protected:
    void SetUp() override
    {
        // No slash at the end; the pair-cutting test adds one later to cover both forms.
        m_settings->Settings.PortraitCdnUrlBase = "https://cdn.localhost";
        m_settings->Settings.PortraitBucket = "portraits";
        m_settings->Settings.PortraitSuffix = ".png";
    }

    std::shared_ptr<FixedSettings> m_settings = std::make_shared<FixedSettings>();
    Core::Singleton<State::ISettingsManager>::Restore m_settingsSwap =
        Core::Singleton<State::ISettingsManager>::Temp(m_settings);
};

// The first six characters make three folders and the rest is the file name: fake-player-1 splits
// into fa, ke, -p and layer-1. With exactly six characters the rest is empty, so the file name is
// just the doubled suffix.
TEST_F(PortraitUrl, CutsTheIdInPairsAndEndsWithTheSuffixTwice)
{
    EXPECT_EQ(Helper::GetAvatarPortraitURL("fake-player-1"),
              "https://cdn.localhost/portraits/fa/ke/-p/layer-1.png.png");
    EXPECT_EQ(Helper::GetAvatarPortraitURL("abcdef"), "https://cdn.localhost/portraits/ab/cd/ef/.png.png");
    // The base now ends in a slash, yet the address still has a single one there. The changed
    // value also shows that the settings are read anew for this call.
    m_settings->Settings.PortraitCdnUrlBase = "https://cdn.localhost/";
    EXPECT_EQ(Helper::GetAvatarPortraitURL("Player_42"), "https://cdn.localhost/portraits/Pl/ay/er/_42.png.png");
}

TEST_F(PortraitUrl, ShortOrHostileIdsGiveNoAddress)
{
    // The first three ids are shorter than the six characters the folders need. The others are
    // long enough but contain a character that is refused, such as a dot, slash, space, percent
    // sign, backslash or non-ASCII byte. The explicit length 8 keeps the NUL and the g after it;
    // without it the string would end at abcdef, which is a valid id.
    for (const std::string& id :
         {std::string(), std::string("abc"), std::string("abcde"), std::string("../../etc"), std::string("abcdef/../x"),
          std::string("abc def"), std::string("abcdef?x=1"), std::string("abcdef#x"), std::string("abcd%2e%2e"),
          std::string("ab\\cd\\ef"), std::string("abcdef\0g", 8), std::string("abcd\xC3\xA9z")})
    {
        SCOPED_TRACE(id);
        EXPECT_EQ(Helper::GetAvatarPortraitURL(id), "");
    }
}

TEST_F(PortraitUrl, NoSettingsGiveNoAddress)
{
    m_settings->Held = false;
    EXPECT_EQ(Helper::GetAvatarPortraitURL("fake-player-1"), "");
    // A second case: no manager at all, rather than one without settings. This local goes before
    // the fixture's own swap, so the two replacements are undone in reverse order.
    auto noManager = Core::Singleton<State::ISettingsManager>::Temp(std::shared_ptr<State::ISettingsManager>());
    EXPECT_EQ(Helper::GetAvatarPortraitURL("fake-player-1"), "");
}

} // namespace
} // namespace Ruvadi::UI::Framework
