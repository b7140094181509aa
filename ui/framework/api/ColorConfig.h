/*
 * Keeps one public member per UI colour, with defaults written in place, and a static table that
 * pairs each member with its name, so a colour can be reached directly or by text. Fields()
 * returns that table; Find() walks it and applies the stored member pointer to its own object.
 * Detail::Rgba turns the packed hex defaults into float components. The member list, the table in
 * Fields() and kColorFieldCount describe the same 124 colours and have to change together. The
 * briefcase tier colours are a vector and stay outside the table.
 */
#pragma once
// The UI's colour table: a data asset of named colours (RGBA, each component 0 to 1) that screens read by field
// name, and the briefcase colours by tier. A field the asset does not set keeps the default below (the listed ones,
// every other colour transparent black). The asset is JSON (FromJson, which the UI library ruvadi_ui_framework
// builds; docs/EngineUI.md, "The colour table"); the UI manager loads it and hands it out. Main thread only.
//
//     std::vector<std::string> errors;
//     const auto colors = ColorConfig::FromJson(R"({"TabSelected": "#361C6DFF"})", errors);
//     image.SetColor(colors->TabSelected);

#include "engine/Color.h"
#include "engine/DataAsset.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Ruvadi::UI::Framework
{

namespace Detail
{
// 0xRRGGBBAA as a colour, each byte over 255.
constexpr Engine::Color Rgba(std::uint32_t rgba)
{
    // A float divisor, with each byte cast to float first: integer division would give 0 for every
    // byte below 255. For 0x361C6DFF the bytes are 54, 28, 109 and 255, which become about 0.212,
    // 0.110, 0.427 and 1.
    constexpr float kByte = 255.0f;
    // Red is the top byte and alpha the lowest, so a default has to be written with all eight
    // digits. A six-digit 0x361C6D would be read as red 0x00, green 0x36, blue 0x1C and alpha
    // 0x6D.
    return {static_cast<float>((rgba >> 24U) & 0xFFU) / kByte, static_cast<float>((rgba >> 16U) & 0xFFU) / kByte,
            static_cast<float>((rgba >> 8U) & 0xFFU) / kByte, static_cast<float>(rgba & 0xFFU) / kByte};
}
} // namespace Detail

// The colours are plain public members, so screens read them without a lookup and a misspelt name
// fails to compile. Nothing guards them against a write while another thread reads. Each instance
// carries its own full set of colours, while the name table is shared by all instances.
class ColorConfig final : public Engine::DataAsset
{
public:
    // The default name for both the constructor and FromJson, so a table made without a name gets
    // the same one either way.
    static constexpr const char* kAssetName = "color_config";
    // Has to equal the number of Engine::Color members below and of entries in Fields(). Too small
    // a value fails to compile, because the array gets too many initializers. Too large a value
    // compiles and leaves trailing entries with an empty name and a null member pointer, which
    // Find("") would then match and follow.
    static constexpr std::size_t kColorFieldCount = 124;
    // The JSON key of the tier list. It is kept apart from the field table because the list is a
    // vector, which a Field cannot point to. The length of a vector is not fixed by its type, so a
    // reader should check a tier index against size(); the defaults fill indexes 0 to 3.
    static constexpr std::string_view kTierListName = "BriefcaseTierColor";

    // One colour field by name.
    struct Field
    {
        // A view, not a copy, so the text has to outlive the entry. The table uses string
        // literals, which last for the whole run.
        std::string_view Name;
        // A pointer to a member, not to a colour: it says which field, and needs an object to give
        // a value, as in `config.*Member`. One table therefore serves every instance. The type
        // admits only members that are exactly Engine::Color. Null marks an entry that was never
        // filled in.
        Engine::Color ColorConfig::*Member = nullptr;
    };

    // Sets only the asset name. The colours come from the initializers below, so a newly built
    // object is already a complete table of defaults. Being explicit, it keeps a plain string from
    // turning into a colour table unnoticed.
    explicit ColorConfig(std::string name = kAssetName) : DataAsset(std::move(name)) {}

    // The colour fields in declaration order (the tier list is not among them).
    [[nodiscard]] static const std::array<Field, kColorFieldCount>& Fields();
    // The field of that name, or null.
    [[nodiscard]] const Engine::Color* Find(std::string_view fieldName) const;

    // Reads the table's JSON form: an object from field name to "#RRGGBBAA" (or "#RRGGBB", opaque), and
    // "BriefcaseTierColor" to a list of such texts. A field not present keeps its default; a value that does not
    // parse keeps the field's default with one error naming the field (a bad entry keeps the whole tier list); an
    // unknown name is one warning; a text that is no JSON object keeps every default with one error. The errors are
    // logged and also appended to `errors`.
    [[nodiscard]] static std::shared_ptr<ColorConfig> FromJson(std::string_view json, std::vector<std::string>& errors,
                                                               std::string name = kAssetName);

    // A member without an initializer, as here, has no colour of its own in code: with alpha 0 it
    // shows nothing until the asset sets it. A new member needs its own entry in Fields() and a
    // higher kColorFieldCount; the order here is the order Fields() promises.
    Engine::Color HighlightYellow;
    // An opaque dark red: 0x60 is 96, so red is 96/255, about 0.376, with green and blue 0 and
    // alpha 1. Its counterpart below has a default too, so the pair is visible without an asset.
    Engine::Color SlotReadyHalftone = Detail::Rgba(0x600000FFU);
    Engine::Color SlotNotReadyHalftone = Detail::Rgba(0x4B2F8BFFU);
    // Neither of this pair has a default, unlike the two backgrounds after it. With an empty asset
    // the backgrounds show and these two stay transparent.
    Engine::Color MaterialsValid;
    Engine::Color MaterialsInvalid;
    // Opaque white, each component exactly 1, since 255/255 loses nothing.
    Engine::Color MaterialsBgEnabled = Detail::Rgba(0xFFFFFFFFU);
    Engine::Color MaterialsBgDisabled = Detail::Rgba(0x6C899DFFU);
    // From here to EnemyWaveInactive no member has a default, so the upgrade screens' colours
    // depend wholly on the asset.
    Engine::Color UpgradesButtonActive;
    Engine::Color UpgradesButtonInactive;
    Engine::Color UpgradesButtonHalftoneActive;
    Engine::Color UpgradesButtonHalftoneInactive;
    Engine::Color UpgradeCollectEnabled;
    Engine::Color UpgradesRequirementsMet;
    Engine::Color UpgradesRequirementsNotMet;
    Engine::Color EnemyWaveInactive;
    // The active wave has a default and the inactive one does not. The pips below follow the same
    // pattern, but are separate fields: setting EnemyWaveActive in the asset leaves
    // EnemyWavePipActive white.
    Engine::Color EnemyWaveActive = Detail::Rgba(0xFFFFFFFFU);
    Engine::Color AllyPoiInfoBackground;
    Engine::Color EnemyPoiInfoBackground;
    Engine::Color AllyPoiInfoDetailsBackground;
    Engine::Color EnemyWavePipInactive;
    Engine::Color EnemyWavePipActive = Detail::Rgba(0xFFFFFFFFU);
    // The toggle colours come as text and bar for each state. All four lack a default, so an asset
    // that sets one state should set the other as well, or the toggle's colour vanishes when it
    // flips.
    Engine::Color ToggleOnText;
    Engine::Color ToggleOffText;
    Engine::Color ToggleOnBar;
    Engine::Color ToggleOffBar;
    Engine::Color CharacterInfoButtonDefault;
    Engine::Color CharacterInfoButtonHighlight;
    // A three-step scale, separate from the five-step VillainSpawnDifficulty colours further down.
    // The two scales share no values: easy is 0xBAFF13FF here and 0x00DEFFFF for the villain spawn
    // text, and changing one does not touch the other.
    Engine::Color DifficultyEasy = Detail::Rgba(0xBAFF13FFU);
    Engine::Color DifficultyMedium = Detail::Rgba(0xFF7920FFU);
    Engine::Color DifficultyHard = Detail::Rgba(0xFF0030FFU);
    // Both tab states have opaque defaults. These are different fields from TabButtonSelected and
    // TabButtonUnselected below, which have none.
    Engine::Color TabSelected = Detail::Rgba(0x361C6DFFU);
    Engine::Color TabNotSelected = Detail::Rgba(0x190E32FFU);
    // The icon and title defaults match in pairs: 0x1EFFBAFF when selected, 0x7B67DBFF when not.
    // Nothing links them, so an asset that recolours the icon has to set the title text too if
    // they are to stay alike.
    Engine::Color TabIconSelected = Detail::Rgba(0x1EFFBAFFU);
    Engine::Color TabIconNotSelected = Detail::Rgba(0x7B67DBFFU);
    Engine::Color TabTitleTextSelected = Detail::Rgba(0x1EFFBAFFU);
    Engine::Color TabTitleTextNotSelected = Detail::Rgba(0x7B67DBFFU);
    // Each button state has a primary and a secondary colour, and all four have defaults.
    // Overriding a single one mixes the asset's colour with a default from here.
    Engine::Color ButtonInactivePrimary = Detail::Rgba(0x434997FFU);
    Engine::Color ButtonInactiveSecondary = Detail::Rgba(0x2E3186FFU);
    Engine::Color ButtonActivePrimary = Detail::Rgba(0xFFED35FFU);
    Engine::Color ButtonActiveSecondary = Detail::Rgba(0xF5D379FFU);
    // The under and over capacity texts have defaults, 0x5480E4FF and 0xFB1E66FF.
    Engine::Color VaultUnderCapacityTextColor = Detail::Rgba(0x5480E4FFU);
    Engine::Color VaultOverCapacityTextColor = Detail::Rgba(0xFB1E66FFU);
    // Unlike the two above, this one has no default and does not fall back to
    // VaultOverCapacityTextColor; the asset has to name it.
    Engine::Color VaultOverflowOverCapacityTextColor;
    // Each mission state has a base colour and three numbered accents. They are single members,
    // not an array, so code that wants accent N has to name the member or build the name and call
    // Find, for example Find("MissionCompleteAccent2").
    Engine::Color MissionComplete;
    Engine::Color MissionCompleteAccent1;
    Engine::Color MissionCompleteAccent2;
    Engine::Color MissionCompleteAccent3;
    Engine::Color MissionInProgress;
    Engine::Color MissionInProgressAccent1;
    Engine::Color MissionInProgressAccent2;
    Engine::Color MissionInProgressAccent3;
    // The store colours all lack defaults. They come in pairs of opposite states, so an asset that
    // gives one half leaves the other transparent.
    Engine::Color StoreCostColorAffordable;
    Engine::Color StoreCostColorUnaffordable;
    Engine::Color StoreColorDetailSelected;
    Engine::Color StoreColorDetailUnselected;
    Engine::Color StoreColorTabSelected;
    Engine::Color StoreColorTabUnselected;
    Engine::Color StoreColorTabLinerSelected;
    Engine::Color StoreColorTabLinerUnselected;
    Engine::Color StoreColorTabTextSelected;
    Engine::Color StoreColorTabTextUnselected;
    Engine::Color TrainingSelectedNodeColor;
    Engine::Color TrainingNotSelectedNodeColor;
    // Three tier states, completed, highest completed and locked, each with a header and a
    // description background. The text colours for the same states follow in separate members, so
    // a new state needs a member in every group.
    Engine::Color TrainingTierCompletedHeaderBg;
    Engine::Color TrainingTierCompletedDescBg;
    Engine::Color TrainingTierHighestCompletedHeaderBg;
    Engine::Color TrainingTierHighestCompletedDescBg;
    Engine::Color TrainingTierLockedHeaderBg;
    Engine::Color TrainingTierLockedDescBg;
    Engine::Color TrainingTierCompletedHeaderMainText;
    Engine::Color TrainingTierCompletedHeaderSubText;
    Engine::Color TrainingTierHighestCompletedHeaderMainText;
    Engine::Color TrainingTierHighestCompletedHeaderSubText;
    Engine::Color TrainingTierLockedHeaderMainText;
    Engine::Color TrainingTierLockedHeaderSubText;
    // These two depend on whether requirements are met, not on the tier state used by the names
    // around them.
    Engine::Color TrainingTierRequirementsMetHeader;
    Engine::Color TrainingTierRequirementsNotMetHeader;
    Engine::Color TrainingCompleteTextActive;
    Engine::Color TrainingCompleteTextInactive;
    Engine::Color TrainingTierCompletedDescText;
    Engine::Color TrainingTierHighestCompletedDescText;
    Engine::Color TrainingTierLockedDescText;
    // The normal and hard groups mirror each other: two texts, a selected background, an outline,
    // a background and a progress text. Neither has defaults, and neither falls back to the other.
    Engine::Color NormalDifficultyTextUnselected;
    Engine::Color NormalDifficultyTextSelected;
    Engine::Color NormalDifficultySelectedBackground;
    Engine::Color NormalCampaignOutline;
    Engine::Color NormalCampaignBackground;
    Engine::Color NormalProgressText;
    Engine::Color HardDifficultyTextUnselected;
    Engine::Color HardDifficultyTextSelected;
    Engine::Color HardDifficultySelectedBackground;
    Engine::Color HardCampaignOutline;
    Engine::Color HardCampaignBackground;
    Engine::Color HardProgessText;
    // The listed order puts the inactive state first here. The order has no effect on lookups,
    // which go by name.
    Engine::Color AutoButtonInactive;
    Engine::Color AutoButtonActive;
    Engine::Color TabButtonUnselected;
    Engine::Color TabButtonSelected;
    Engine::Color CompleteText;
    // The quest colours repeat one set for the default and the complete state: header text, bar
    // fill, bar gradient and name plate. The fill and its gradient are separate members, so
    // recolouring a bar takes both.
    Engine::Color QuestDefaultHeaderText;
    Engine::Color QuestDefaultProgressBarFill;
    Engine::Color QuestDefaultProgressBarFillGradient;
    Engine::Color QuestDefaultNamePlate;
    Engine::Color QuestCompleteHeaderText;
    Engine::Color QuestCompleteProgressBarFill;
    Engine::Color QuestCompleteProgressBarFillGradient;
    Engine::Color QuestCompleteNamePlate;
    Engine::Color QuestTrackerTabDefault;
    Engine::Color QuestTrackerTabSelected;
    // Five steps from very easy to very hard, first for text and then for frames. Each step has
    // its own default in both sets, and the two differ: medium is 0xFF9600FF for text and
    // 0xFF551AFF for the frame.
    Engine::Color VillainSpawnDifficultyVeryEasyText = Detail::Rgba(0x72F51AFFU);
    Engine::Color VillainSpawnDifficultyEasyText = Detail::Rgba(0x00DEFFFFU);
    Engine::Color VillainSpawnDifficultyMediumText = Detail::Rgba(0xFF9600FFU);
    Engine::Color VillainSpawnDifficultyHardText = Detail::Rgba(0xFF3B2CFFU);
    Engine::Color VillainSpawnDifficultyVeryHardText = Detail::Rgba(0xFF88EAFFU);
    // The frame set keeps the same five steps as the text set. A step added to one needs a partner
    // in the other, plus table entries for both.
    Engine::Color VillainSpawnDifficultyVeryEasyFrame = Detail::Rgba(0x1B9B4EFFU);
    Engine::Color VillainSpawnDifficultyEasyFrame = Detail::Rgba(0x1883F0FFU);
    Engine::Color VillainSpawnDifficultyMediumFrame = Detail::Rgba(0xFF551AFFU);
    Engine::Color VillainSpawnDifficultyHardFrame = Detail::Rgba(0xE22A2AFFU);
    Engine::Color VillainSpawnDifficultyVeryHardFrame = Detail::Rgba(0xCC41F9FFU);
    // Opaque black, which is not the same as a member without an initializer: the final FF gives
    // alpha 1, so the box is drawn.
    Engine::Color CostBoxEnabled = Detail::Rgba(0x000000FFU);
    // Written as floats because 0.5 has no exact byte: 0x7F gives about 0.498 and 0x80 about
    // 0.502. A colour set from the asset's hex text can come close to this grey but not hit it.
    Engine::Color CostBoxDisabled = Engine::Color(0.5f, 0.5f, 0.5f, 1.0f);
    // Close to ButtonActivePrimary but not equal: the blue byte is 0x52 here and 0x35 there, about
    // 0.322 against 0.208. Merging the two would change one of them.
    Engine::Color BriefcaseOverviewButtonEnabled = Detail::Rgba(0xFFED52FFU);
    Engine::Color BriefcaseOverviewButtonDisabled = Engine::Color(0.5f, 0.5f, 0.5f, 1.0f);
    Engine::Color BriefcaseOverviewCantAfford = Detail::Rgba(0xEB4035FFU);
    // One colour per briefcase tier, in tier order.
    std::vector<Engine::Color> BriefcaseTierColor = {Detail::Rgba(0xCBCBCBFFU), Detail::Rgba(0x4E8F2EFFU),
                                                     Detail::Rgba(0x5193C0FFU), Detail::Rgba(0x7585D0FFU)};
};

// The body sits outside the class in a header, so `inline` is needed to let several source files
// include it without duplicate definitions.
inline const std::array<ColorConfig::Field, ColorConfig::kColorFieldCount>& ColorConfig::Fields()
{
    // Built at compile time and shared by all callers. Each entry writes the name twice, as text
    // and as a member. The compiler checks the member but not the text, so a slip in the text
    // compiles and makes Find miss that colour. A name used twice would hide the later entry,
    // because Find stops at the first match. Renaming a member means changing the text as well,
    // and the assets that use it.
    static constexpr std::array<Field, kColorFieldCount> kFields{{
        Field{"HighlightYellow", &ColorConfig::HighlightYellow},
        Field{"SlotReadyHalftone", &ColorConfig::SlotReadyHalftone},
        Field{"SlotNotReadyHalftone", &ColorConfig::SlotNotReadyHalftone},
        Field{"MaterialsValid", &ColorConfig::MaterialsValid},
        Field{"MaterialsInvalid", &ColorConfig::MaterialsInvalid},
        Field{"MaterialsBgEnabled", &ColorConfig::MaterialsBgEnabled},
        Field{"MaterialsBgDisabled", &ColorConfig::MaterialsBgDisabled},
        Field{"UpgradesButtonActive", &ColorConfig::UpgradesButtonActive},
        Field{"UpgradesButtonInactive", &ColorConfig::UpgradesButtonInactive},
        Field{"UpgradesButtonHalftoneActive", &ColorConfig::UpgradesButtonHalftoneActive},
        Field{"UpgradesButtonHalftoneInactive", &ColorConfig::UpgradesButtonHalftoneInactive},
        Field{"UpgradeCollectEnabled", &ColorConfig::UpgradeCollectEnabled},
        Field{"UpgradesRequirementsMet", &ColorConfig::UpgradesRequirementsMet},
        Field{"UpgradesRequirementsNotMet", &ColorConfig::UpgradesRequirementsNotMet},
        Field{"EnemyWaveInactive", &ColorConfig::EnemyWaveInactive},
        Field{"EnemyWaveActive", &ColorConfig::EnemyWaveActive},
        Field{"AllyPoiInfoBackground", &ColorConfig::AllyPoiInfoBackground},
        Field{"EnemyPoiInfoBackground", &ColorConfig::EnemyPoiInfoBackground},
        Field{"AllyPoiInfoDetailsBackground", &ColorConfig::AllyPoiInfoDetailsBackground},
        Field{"EnemyWavePipInactive", &ColorConfig::EnemyWavePipInactive},
        Field{"EnemyWavePipActive", &ColorConfig::EnemyWavePipActive},
        Field{"ToggleOnText", &ColorConfig::ToggleOnText},
        Field{"ToggleOffText", &ColorConfig::ToggleOffText},
        Field{"ToggleOnBar", &ColorConfig::ToggleOnBar},
        Field{"ToggleOffBar", &ColorConfig::ToggleOffBar},
        Field{"CharacterInfoButtonDefault", &ColorConfig::CharacterInfoButtonDefault},
        Field{"CharacterInfoButtonHighlight", &ColorConfig::CharacterInfoButtonHighlight},
        Field{"DifficultyEasy", &ColorConfig::DifficultyEasy},
        Field{"DifficultyMedium", &ColorConfig::DifficultyMedium},
        Field{"DifficultyHard", &ColorConfig::DifficultyHard},
        Field{"TabSelected", &ColorConfig::TabSelected},
        Field{"TabNotSelected", &ColorConfig::TabNotSelected},
        Field{"TabIconSelected", &ColorConfig::TabIconSelected},
        Field{"TabIconNotSelected", &ColorConfig::TabIconNotSelected},
        Field{"TabTitleTextSelected", &ColorConfig::TabTitleTextSelected},
        Field{"TabTitleTextNotSelected", &ColorConfig::TabTitleTextNotSelected},
        Field{"ButtonInactivePrimary", &ColorConfig::ButtonInactivePrimary},
        Field{"ButtonInactiveSecondary", &ColorConfig::ButtonInactiveSecondary},
        Field{"ButtonActivePrimary", &ColorConfig::ButtonActivePrimary},
        Field{"ButtonActiveSecondary", &ColorConfig::ButtonActiveSecondary},
        Field{"VaultUnderCapacityTextColor", &ColorConfig::VaultUnderCapacityTextColor},
        Field{"VaultOverCapacityTextColor", &ColorConfig::VaultOverCapacityTextColor},
        Field{"VaultOverflowOverCapacityTextColor", &ColorConfig::VaultOverflowOverCapacityTextColor},
        Field{"MissionComplete", &ColorConfig::MissionComplete},
        Field{"MissionCompleteAccent1", &ColorConfig::MissionCompleteAccent1},
        Field{"MissionCompleteAccent2", &ColorConfig::MissionCompleteAccent2},
        Field{"MissionCompleteAccent3", &ColorConfig::MissionCompleteAccent3},
        Field{"MissionInProgress", &ColorConfig::MissionInProgress},
        Field{"MissionInProgressAccent1", &ColorConfig::MissionInProgressAccent1},
        Field{"MissionInProgressAccent2", &ColorConfig::MissionInProgressAccent2},
        Field{"MissionInProgressAccent3", &ColorConfig::MissionInProgressAccent3},
        Field{"StoreCostColorAffordable", &ColorConfig::StoreCostColorAffordable},
        Field{"StoreCostColorUnaffordable", &ColorConfig::StoreCostColorUnaffordable},
        Field{"StoreColorDetailSelected", &ColorConfig::StoreColorDetailSelected},
        Field{"StoreColorDetailUnselected", &ColorConfig::StoreColorDetailUnselected},
        Field{"StoreColorTabSelected", &ColorConfig::StoreColorTabSelected},
        Field{"StoreColorTabUnselected", &ColorConfig::StoreColorTabUnselected},
        Field{"StoreColorTabLinerSelected", &ColorConfig::StoreColorTabLinerSelected},
        Field{"StoreColorTabLinerUnselected", &ColorConfig::StoreColorTabLinerUnselected},
        Field{"StoreColorTabTextSelected", &ColorConfig::StoreColorTabTextSelected},
        Field{"StoreColorTabTextUnselected", &ColorConfig::StoreColorTabTextUnselected},
        Field{"TrainingSelectedNodeColor", &ColorConfig::TrainingSelectedNodeColor},
        Field{"TrainingNotSelectedNodeColor", &ColorConfig::TrainingNotSelectedNodeColor},
        Field{"TrainingTierCompletedHeaderBg", &ColorConfig::TrainingTierCompletedHeaderBg},
        Field{"TrainingTierCompletedDescBg", &ColorConfig::TrainingTierCompletedDescBg},
        Field{"TrainingTierHighestCompletedHeaderBg", &ColorConfig::TrainingTierHighestCompletedHeaderBg},
        Field{"TrainingTierHighestCompletedDescBg", &ColorConfig::TrainingTierHighestCompletedDescBg},
        Field{"TrainingTierLockedHeaderBg", &ColorConfig::TrainingTierLockedHeaderBg},
        Field{"TrainingTierLockedDescBg", &ColorConfig::TrainingTierLockedDescBg},
        Field{"TrainingTierCompletedHeaderMainText", &ColorConfig::TrainingTierCompletedHeaderMainText},
        Field{"TrainingTierCompletedHeaderSubText", &ColorConfig::TrainingTierCompletedHeaderSubText},
        Field{"TrainingTierHighestCompletedHeaderMainText", &ColorConfig::TrainingTierHighestCompletedHeaderMainText},
        Field{"TrainingTierHighestCompletedHeaderSubText", &ColorConfig::TrainingTierHighestCompletedHeaderSubText},
        Field{"TrainingTierLockedHeaderMainText", &ColorConfig::TrainingTierLockedHeaderMainText},
        Field{"TrainingTierLockedHeaderSubText", &ColorConfig::TrainingTierLockedHeaderSubText},
        Field{"TrainingTierRequirementsMetHeader", &ColorConfig::TrainingTierRequirementsMetHeader},
        Field{"TrainingTierRequirementsNotMetHeader", &ColorConfig::TrainingTierRequirementsNotMetHeader},
        Field{"TrainingCompleteTextActive", &ColorConfig::TrainingCompleteTextActive},
        Field{"TrainingCompleteTextInactive", &ColorConfig::TrainingCompleteTextInactive},
        Field{"TrainingTierCompletedDescText", &ColorConfig::TrainingTierCompletedDescText},
        Field{"TrainingTierHighestCompletedDescText", &ColorConfig::TrainingTierHighestCompletedDescText},
        Field{"TrainingTierLockedDescText", &ColorConfig::TrainingTierLockedDescText},
        Field{"NormalDifficultyTextUnselected", &ColorConfig::NormalDifficultyTextUnselected},
        Field{"NormalDifficultyTextSelected", &ColorConfig::NormalDifficultyTextSelected},
        Field{"NormalDifficultySelectedBackground", &ColorConfig::NormalDifficultySelectedBackground},
        Field{"NormalCampaignOutline", &ColorConfig::NormalCampaignOutline},
        Field{"NormalCampaignBackground", &ColorConfig::NormalCampaignBackground},
        Field{"NormalProgressText", &ColorConfig::NormalProgressText},
        Field{"HardDifficultyTextUnselected", &ColorConfig::HardDifficultyTextUnselected},
        Field{"HardDifficultyTextSelected", &ColorConfig::HardDifficultyTextSelected},
        Field{"HardDifficultySelectedBackground", &ColorConfig::HardDifficultySelectedBackground},
        Field{"HardCampaignOutline", &ColorConfig::HardCampaignOutline},
        Field{"HardCampaignBackground", &ColorConfig::HardCampaignBackground},
        Field{"HardProgessText", &ColorConfig::HardProgessText},
        Field{"AutoButtonInactive", &ColorConfig::AutoButtonInactive},
        Field{"AutoButtonActive", &ColorConfig::AutoButtonActive},
        Field{"TabButtonUnselected", &ColorConfig::TabButtonUnselected},
        Field{"TabButtonSelected", &ColorConfig::TabButtonSelected},
        Field{"CompleteText", &ColorConfig::CompleteText},
        Field{"QuestDefaultHeaderText", &ColorConfig::QuestDefaultHeaderText},
        Field{"QuestDefaultProgressBarFill", &ColorConfig::QuestDefaultProgressBarFill},
        Field{"QuestDefaultProgressBarFillGradient", &ColorConfig::QuestDefaultProgressBarFillGradient},
        Field{"QuestDefaultNamePlate", &ColorConfig::QuestDefaultNamePlate},
        Field{"QuestCompleteHeaderText", &ColorConfig::QuestCompleteHeaderText},
        Field{"QuestCompleteProgressBarFill", &ColorConfig::QuestCompleteProgressBarFill},
        Field{"QuestCompleteProgressBarFillGradient", &ColorConfig::QuestCompleteProgressBarFillGradient},
        Field{"QuestCompleteNamePlate", &ColorConfig::QuestCompleteNamePlate},
        Field{"QuestTrackerTabDefault", &ColorConfig::QuestTrackerTabDefault},
        Field{"QuestTrackerTabSelected", &ColorConfig::QuestTrackerTabSelected},
        Field{"VillainSpawnDifficultyVeryEasyText", &ColorConfig::VillainSpawnDifficultyVeryEasyText},
        Field{"VillainSpawnDifficultyEasyText", &ColorConfig::VillainSpawnDifficultyEasyText},
        Field{"VillainSpawnDifficultyMediumText", &ColorConfig::VillainSpawnDifficultyMediumText},
        Field{"VillainSpawnDifficultyHardText", &ColorConfig::VillainSpawnDifficultyHardText},
        Field{"VillainSpawnDifficultyVeryHardText", &ColorConfig::VillainSpawnDifficultyVeryHardText},
        Field{"VillainSpawnDifficultyVeryEasyFrame", &ColorConfig::VillainSpawnDifficultyVeryEasyFrame},
        Field{"VillainSpawnDifficultyEasyFrame", &ColorConfig::VillainSpawnDifficultyEasyFrame},
        Field{"VillainSpawnDifficultyMediumFrame", &ColorConfig::VillainSpawnDifficultyMediumFrame},
        Field{"VillainSpawnDifficultyHardFrame", &ColorConfig::VillainSpawnDifficultyHardFrame},
        Field{"VillainSpawnDifficultyVeryHardFrame", &ColorConfig::VillainSpawnDifficultyVeryHardFrame},
        Field{"CostBoxEnabled", &ColorConfig::CostBoxEnabled},
        Field{"CostBoxDisabled", &ColorConfig::CostBoxDisabled},
        Field{"BriefcaseOverviewButtonEnabled", &ColorConfig::BriefcaseOverviewButtonEnabled},
        Field{"BriefcaseOverviewButtonDisabled", &ColorConfig::BriefcaseOverviewButtonDisabled},
        Field{"BriefcaseOverviewCantAfford", &ColorConfig::BriefcaseOverviewCantAfford},
    }};
    // The array is static, so the returned reference stays valid and callers may keep it or the
    // entries' names.
    return kFields;
}

// The pointer leads into this object, so it must not be used after the table is gone. It points at
// the live member: a later change to the colour shows through it. Code that knows the field when
// it is written can read the member directly and skip the search.
inline const Engine::Color* ColorConfig::Find(std::string_view fieldName) const
{
    // A linear search with an exact, case-sensitive match, at most 124 comparisons. "TabSelected"
    // is the 31st entry, so it is found after 31. Code that needs a colour every frame can keep
    // the pointer rather than search again.
    for (const Field& field : Fields())
        if (field.Name == fieldName)
            return &(this->*field.Member);
    // Reached for "tabselected", because of the case, and for "BriefcaseTierColor", because the
    // tier list is not in the table. Callers have to test for null before reading the colour.
    return nullptr;
}

} // namespace Ruvadi::UI::Framework
