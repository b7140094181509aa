/*
 * Names screens, screen parameters and screen states by fixed text, with no state or functions of
 * its own. The values are views of literals, so they can be stored without a copy. Comparison is
 * by exact text, and the spelling of a value does not always follow the constant's name, so use
 * the constant rather than retyping its text.
 */
#pragma once
// Screen ids of the UI screen stack, and the names of screen parameters and screen states. Fixed values; text keys and
// ids are case-sensitive and "{0}" marks a positional placeholder.

#include <string_view>

namespace Ruvadi::Core::Constants
{

// Compare whole ids, not beginnings: "map" also starts "mapoverlay", "store" starts "storetab",
// and "combat" starts "combatvisuals".
struct UIScreenConst
{
    static constexpr std::string_view HomeId = "homescreen";
    // A real five-letter id, not a zero-length string, so a test with empty() is false for it.
    static constexpr std::string_view Empty = "empty";
    static constexpr std::string_view MapId = "map";
    static constexpr std::string_view CampaignDetailsId = "campaigndetails";
    static constexpr std::string_view CampaignListId = "campaignlist";
    static constexpr std::string_view CharacterSelectId = "characterselect";
    static constexpr std::string_view CombatId = "combat";
    static constexpr std::string_view MissionStatusId = "missionstatus";
    static constexpr std::string_view PlayerProfileId = "playerprofile";
    static constexpr std::string_view PoiId = "poioverview";
    static constexpr std::string_view MissionsId = "missions";
    static constexpr std::string_view RosterId = "roster";
    static constexpr std::string_view SandboxId = "sandbox";
    static constexpr std::string_view SettingsId = "settings";
    static constexpr std::string_view StoryArchiveId = "storyarchive";
    static constexpr std::string_view CharacterInfoId = "charinfo";
    static constexpr std::string_view VaultId = "vault";
    static constexpr std::string_view CombatVisualsId = "combatvisuals";
    static constexpr std::string_view CombatCharacterSelectId = "combatcharacterselect";
    static constexpr std::string_view InboxId = "inbox";
    static constexpr std::string_view FriendsId = "friendslist";
    static constexpr std::string_view AddFriendId = "addfriend";
    static constexpr std::string_view StoreId = "store";
    // The text is "heroics", so a search for the constant's name in data will not find it.
    static constexpr std::string_view RiftRescue = "heroics";
    static constexpr std::string_view PromptsId = "prompts";
    static constexpr std::string_view ARHeroReveal = "arheroreveal";
    // Upper case, unlike the screen ids around it; "ar" would not match.
    static constexpr std::string_view ARCinematicScene = "AR";
    static constexpr std::string_view EnvironmentId = "environment";
    static constexpr std::string_view StoreTab = "storetab";
    static constexpr std::string_view StoreLocationFeature = "storelocationfeature";
    static constexpr std::string_view MapOverlay = "mapoverlay";
    static constexpr std::string_view QuestTracker = "questtracker";
    static constexpr std::string_view RealitySelect = "realities";
    // This value and the three after it are in camel case, so lowering the case of a key before a
    // lookup would break the match.
    static constexpr std::string_view CampaignId = "campaignId";
    static constexpr std::string_view ChapterIdx = "chapterIdx";
    static constexpr std::string_view MissionIdx = "missionIdx";
    static constexpr std::string_view DifficultyIdx = "difficultyIdx";
    // Begins with the text of PlayerProfileId but is a separate key.
    static constexpr std::string_view PlayerProfileState = "playerprofilescreenstate";
    static constexpr std::string_view AvatarCustomizationState = "avatarcustomization";
};

} // namespace Ruvadi::Core::Constants
