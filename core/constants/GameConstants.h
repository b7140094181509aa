#pragma once
// Shared game constants: badges, inventory and template ids, numbers, layers and difficulty. Fixed values; text keys
// and ids are case-sensitive and "{0}" marks a positional placeholder.

#include "engine/Shader.h"

#include <cstdint>
#include <string_view>

namespace Ruvadi::Core::Constants
{

struct GameConstants
{
    // The difficulty bands of an encounter.
    enum class CombatDifficulty : std::int32_t
    {
        VERY_EASY = 0,
        EASY = 1,
        NORMAL = 2,
        HARD = 3,
        VERY_HARD = 4,
    };

    // Whether a map interaction has begun.
    enum class MapInteractionStatus : std::int32_t
    {
        Waiting = 0,
        Started = 1,
    };

    // Badge feature names and the formats of badge contexts (parts joined by ";").
    static constexpr std::string_view BADGE_FEATURE_CAMPAIGNS = "CAMPAIGN";
    static constexpr std::string_view BADGE_FEATURE_AVATAR = "AVATAR";
    static constexpr std::string_view BADGE_FEATURE_EQUIPABLES = "EQUIPABLE";
    static constexpr std::string_view BADGE_FEATURE_CHARACTERS = "CHARACTER";
    static constexpr std::string_view BADGE_FEATURE_VAULT = "VAULT";
    static constexpr std::string_view BADGE_FEATURE_SPAWN = "SPAWN";
    static constexpr std::string_view BADGE_FEATURE_LEVEL_REWARD_CRAFT = "LEVEL_REWARD_CRAFT";
    static constexpr std::string_view BADGE_FEATURE_RANK_REWARD_CRAFT = "RANK_REWARD_CRAFT";
    static constexpr std::string_view BADGE_CAMPAIGN_CONTEXT_EPILOGUE_FORMAT = "{0};EPILOGUE";
    static constexpr std::string_view BADGE_CAMPAIGN_CONTEXT_TASK_FORMAT = "{0};{1};{2}";
    static constexpr std::string_view BADGE_FEATURE_CAMPAIGNS_SPECIFIC_FORMAT = "{0};{1}";
    static constexpr std::string_view BADGE_SPECIFIC_CAMPAIGN_MISSION_FORMAT = "{0};{1};{2};{3}";

    // Record keys (the key text of single-record kinds is "true"), vault ids, text-key prefixes, template and entity
    // ids.
    static constexpr std::string_view PLAYER_SLOTS_INVENTORY_KEY = "PLAYER_STORE_SLOTS";
    static constexpr std::string_view CHARACTER_CHARGES_INVENTORY_KEY = "Charge";
    static constexpr std::string_view CHARGE_TYPE_KEY = "Charges";
    static constexpr std::string_view PLAYER_PROFILE_INVENTORY_KEY = "true";
    static constexpr std::string_view ACTIVE_TEAM_UP_INVENTORY_KEY = "true";
    static constexpr std::string_view ALT_REALITY_INVENTORY_KEY = "true";
    static constexpr std::string_view EMAIL_SUBSCRIPTION = "true";
    static constexpr std::string_view FREE_KEYS_FROM_TIME_INVENTORY_KEY = "FreeKeysTimeConfig";
    static constexpr std::string_view BRIEFCASE_KEY_VAULT_ITEM_ID = "Key_Briefcase_Default";
    static constexpr std::string_view KEY_VAULT_TYPE_ID = "Keys";
    static constexpr std::string_view LOCS_STORE_PREFIX = "Store.";
    static constexpr std::string_view LOCS_UI_PREFIX = "UI.";
    static constexpr std::string_view CHARACTER_CONFIG_VALUES_GMT_ID = "CharacterConfigValues";
    static constexpr std::string_view ENTITY_ADDRESS_PREFIX = "ent_";
    static constexpr std::string_view MESH_ACTOR_ENTITY_PREFAB_PREFIX = "Ent";
    static constexpr std::string_view PlayerCharacterID = "PlayerAvatar";
    static constexpr std::string_view PlayerLevelEntId = "PlayerLevel";
    static constexpr std::string_view PlayerLevelingId = "PlayerLeveling";
    static constexpr std::string_view PlayerXPId = "Player_Level_XP";
    static constexpr std::string_view KILLSWITCH_GMT_ID = "KillSwitches";
    static constexpr std::string_view HITS = "Hits";
    static constexpr std::string_view COMBAT_ANIM_KIT_MAP = "CombatAnimKitMap";
    static constexpr std::string_view BRIEFCASE_TIER_KEYWORD = "_Tier";

    // Defaults, engine layer names, the stencil shader property, and the difficulty thresholds as fractions.
    static constexpr std::int32_t FIRST_ITEM_IDX = 0;
    static constexpr std::int32_t DEFAULT_MIN_QUANTITY = 1;
    static constexpr float DEFAULT_IMAGE_FILL_VALUE = 1.0f;
    static constexpr std::int32_t UNDEFINED_VALUE = -1;
    static constexpr std::int32_t DEFAULT_CAN_AFFORD_QUANTITY = 0;
    static constexpr std::string_view LAYER_CHARACTER = "Character";
    static constexpr std::string_view LAYER_DEFAULT = "Default";
    static constexpr std::string_view LAYER_UI = "UI";
    // The shader property id of "_CharStencilRef".
    static constexpr std::int32_t PostStencilRef = Engine::Shader::PropertyToID("_CharStencilRef");
    static constexpr float DIFFICULTY_EXTRA_CHALLENGING_PERCENT = 0.9f;
    static constexpr float DIFFICULTY_CHALLENGING_PERCENT = 0.75f;
    static constexpr float DIFFICULTY_MEDIUM_PERCENT = 0.45f;
    static constexpr float DIFFICULTY_EASY_PERCENT = 0.25f;
};

} // namespace Ruvadi::Core::Constants
