/*
 * Answers encounter questions by following ids from one template to the next: encounter to combat
 * encounter to fight, then down through waves, rows and actors to a character version and its
 * level. The small lookups at the top turn a missing store or template into null, and the public
 * methods turn that null into their own fallback. Mini-game choices run through the gameplay map,
 * its sets and a generic gameplay to the final record. The random source passed along is the state
 * these draws share, so the number and order of draws decide what a seeded run returns.
 */
#include "combat/presentation/encounters/EncounterHelper.h"

#include "combat/presentation/api/CombatHelper.h"
#include "combat/presentation/api/IEncounterManager.h"
#include "combat/presentation/encounters/ChallengeRatingSelector.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "engine/RandomSource.h"
#include "protocol/combat/Combatcore.msg.h"
#include "protocol/combat/CombatcoreBots.msg.h"
#include "protocol/combat/CombatcoreCharacter.msg.h"
#include "protocol/core/StatId.msg.h"
#include "protocol/gmt/Task.msg.h"
#include "protocol/gmt/Valuecurve.msg.h"
#include "protocol/heroes/FaceOffGameplay.msg.h"
#include "protocol/heroes/RiftRescueGameplay.msg.h"
#include "protocol/heroes/RiftRescueGameplaySet.msg.h"
#include "protocol/inventory/LocationCategoryWrapper.msg.h"
#include "protocol/inventory/MapObjectEntity.msg.h"
#include "protocol/inventory/QuestGiverItem.msg.h"
#include "protocol/runtime/EnumNames.h"
#include "protocol/world/Encounter.msg.h"
#include "protocol/world/EncounterCombat.msg.h"
#include "protocol/world/MinigameGameplay.msg.h"
#include "protocol/world/Ringmatch.msg.h"
#include "protocol/world/RuvadiPouLabel.msg.h"
#include "state/api/IGmtManager.h"
#include "state/api/IPlayerManager.h"
#include "state/api/IQuestGiverManager.h"
#include "state/rules/IValueCurveManager.h"
#include "ui/framework/elements/ElementBase.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/TextElement.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <type_traits>

namespace Ruvadi::Combat::Presentation
{

namespace
{

using Protos::Gmt::EncounterProto;
using EncounterCase = EncounterProto::TypeOneofCase;
using Protos::Gmt::Combat::CharacterProtoWrapper;
using Protos::Gmt::Combat::CharacterVersionTags;

const State::IGmtManager* Templates()
{
    return Ruvadi::Core::Singleton<State::IGmtManager>::Get(); // none: a tool without templates
}

// Null means either that there is no template store or that the store has no T under this id;
// callers here treat both cases alike.
template <class T> const T* TemplateById(std::string_view id)
{
    const auto* templates = Templates();
    return templates != nullptr ? templates->TryGet<T>(id) : nullptr;
}

// The level is read anew on each call, so results built on it can change as the player's level
// does.
int PlayerLevel()
{
    const auto* players = Ruvadi::Core::Singleton<State::IPlayerManager>::Get(); // none before login: level 1
    return players != nullptr ? players->PlayerLevel() : 1;
}

// The active encounter's combat encounter template; null when the active encounter is no combat (instant combat
// included) or has none.
const Protos::Gmt::EncounterCombatProto* ActiveCombatEncounter()
{
    const auto* active = Ruvadi::Core::Singleton<IEncounterManager>::Require().ActiveEncounter();
    // The case is tested before the id is read because the id is only meaningful for that
    // alternative of the oneof.
    if (active == nullptr || active->TypeCase() != EncounterCase::RefEncoCombat)
        return nullptr;
    return EncounterHelper::GetEncounterCombatProtoById(active->RefEncoCombat());
}

// The id and version tag a character wrapper names; none for a wrapper that names no character.
std::optional<std::pair<std::string, CharacterVersionTags>> CharacterOf(const CharacterProtoWrapper& wrapper)
{
    using Case = CharacterProtoWrapper::OneofCharacterOneofCase;
    // The alternatives keep their id in differently named fields, and this switch brings them to
    // one id and tag pair. Callers look the id up as a combat character whichever case it came
    // from, so an id unknown there ends as the default enemy level.
    switch (wrapper.OneofCharacterCase())
    {
    case Case::Character:
        return std::pair(wrapper.Character().RefCcocCharacterId, wrapper.Character().VersionTag);
    case Case::Avatar:
        return std::pair(wrapper.Avatar().AvatarId, wrapper.Avatar().VersionTag);
    case Case::BotPreset:
        return std::pair(wrapper.BotPreset().RefCcobotBotPreset, wrapper.BotPreset().VersionTag);
    case Case::AvatarAlly:
        return std::pair(wrapper.AvatarAlly().RefCcobotBotPreset, wrapper.AvatarAlly().VersionTag);
    case Case::PlayerVariant:
        return std::pair(wrapper.PlayerVariant().RefPavvVariant, wrapper.PlayerVariant().VersionTag);
    default:
        return std::nullopt;
    }
}

bool SpawnHolds(const Ruvadi::Protocol::MessageField<Protos::Gmt::Combat::SpawningConditional>& condition)
{
    // An absent condition means the wave or actor spawns. The presence test has to come first,
    // since the condition is dereferenced right after it.
    return !condition.HasValue() || CombatHelper::IsEnemySpawned(*condition);
}

// Maps a record type to the enum value that gameplay sets are filtered by, at compile time. It has
// to stay in step with MiniGameplayOf, which picks the oneof case for the same types.
template <class T> constexpr Protos::Gmt::MiniGameType TypeOf()
{
    if constexpr (std::is_same_v<T, Protos::Gmt::RingMatchDataProto>)
        return Protos::Gmt::MiniGameType::RingMatch;
    else if constexpr (std::is_same_v<T, Ruvadi::Gmt::RiftRescueGameplayProto>)
        return Protos::Gmt::MiniGameType::RiftRescue;
    else
    {
        // The condition depends on T, so it is checked only when this branch is instantiated. An
        // unsupported record type therefore stops the build instead of being treated as a
        // face-off.
        static_assert(std::is_same_v<T, Ruvadi::Gmt::FaceOffGameplayProto>, "no mini-game of this record type");
        return Protos::Gmt::MiniGameType::FaceOff;
    }
}

// The record a generic gameplay leads to, when it is a T; null otherwise (another kind, or a missing template).
template <class T>
const T* MiniGameplayOf(const Protos::Gmt::GenericGameplayProto& gameplay, Engine::RandomSource& random)
{
    using Case = Protos::Gmt::GenericGameplayProto::MiniGameTypeOneofCase;
    if constexpr (std::is_same_v<T, Protos::Gmt::RingMatchDataProto>)
        return gameplay.MiniGameTypeCase() == Case::Ringmatch ? TemplateById<T>(gameplay.Ringmatch().RefMgrmGameplay)
                                                              : nullptr;
    else if constexpr (std::is_same_v<T, Ruvadi::Gmt::FaceOffGameplayProto>)
        return gameplay.MiniGameTypeCase() == Case::Faceoff ? TemplateById<T>(gameplay.Faceoff().RefFogGameplay)
                                                            : nullptr;
    else
    {
        // Rift rescue takes one step more than the other two kinds: the gameplay names a set, and
        // the record is drawn from that set. It therefore uses a second random number after the
        // one that chose the gameplay, while ring match and face-off use none here.
        if (gameplay.MiniGameTypeCase() != Case::Riftrescue)
            return nullptr;
        const auto* set = TemplateById<Ruvadi::Gmt::RiftRescueGameplaySetProto>(gameplay.Riftrescue().RefRrgsGameplay);
        if (set == nullptr || set->RefRrgGameplay.empty())
            return nullptr;
        // The set is known to hold at least one id here, so the range is not empty. The result is
        // used as an index unchecked, which relies on the upper bound being exclusive: three ids
        // allow picks 0, 1 and 2.
        const auto pick = random.Range(0, static_cast<std::int32_t>(set->RefRrgGameplay.size()));
        return TemplateById<T>(set->RefRrgGameplay[static_cast<std::size_t>(pick)]);
    }
}

// Checks only the scheme and that something follows it; the rest of the address is not examined.
bool IsWebAddress(std::string_view url)
{
    const auto colon = url.find("://");
    if (colon == std::string_view::npos)
        return false;
    // Lowered on a copy so that "HTTPS" passes as well as "https". The cast to unsigned char in
    // the lambda matters because tolower is undefined for negative char values.
    std::string scheme(url.substr(0, colon));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return (scheme == "http" || scheme == "https") && url.size() > colon + 3;
}

// A category without a name gives an empty path, which ShowIcon takes as a sign to leave the image
// path alone.
std::string IconPathOf(Protos::Common::RuvadiLocationCategory category)
{
    const auto name = Ruvadi::Protocol::EnumName(category);
    if (name.empty())
        return {};
    std::string path = "UI_Icon_POU_";
    path += name;
    return path;
}

// With an empty path the element is still shown, with whatever image it already has.
void ShowIcon(UI::Framework::IImageElement& icon, const std::string& path)
{
    if (!path.empty())
        icon.SetImagePath(path, {});
    icon.SetActive(true);
}

} // namespace

const Ruvadi::Core::LogGroup& EncounterHelper::Log()
{
    static const Ruvadi::Core::LogGroup& s_log =
        Ruvadi::Core::LogGroup::Create("helper.encounter", Ruvadi::Core::LogLevel::Error);
    return s_log;
}

// Callers that pass no source share this one sequence, so an added or removed draw anywhere shifts
// the results of the draws after it.
Engine::RandomSource& EncounterHelper::SharedRandom()
{
    // Seeded as the engine's own source is, so a headless run draws the same levels and gameplays every time.
    static Engine::RandomSource s_random(Engine::RandomSource::kDefaultSeed);
    return s_random;
}

// An empty id is traced and answered without a lookup. An id the store does not know also gives
// null, but nothing is logged for it here.
const EncounterProto* EncounterHelper::GetEncounterProtoById(std::string_view id)
{
    if (id.empty())
    {
        Log().Trace("Failed to get encounter proto with id: {0}", id);
        return nullptr;
    }
    return TemplateById<EncounterProto>(id);
}

const Protos::Gmt::EncounterCombatProto* EncounterHelper::GetEncounterCombatProtoById(std::string_view id)
{
    if (id.empty())
    {
        Log().Trace("Failed to get encounter combat proto with id: {0}", id);
        return nullptr;
    }
    return TemplateById<Protos::Gmt::EncounterCombatProto>(id);
}

// The selector lives only for this call, so what carries over from one rating to the next is the
// state of the random source.
int EncounterHelper::GetCRFromEncounter(const Protos::Gmt::CRDifficulty* difficulty, Engine::RandomSource& random)
{
    return ChallengeRatingSelector(random).GetCRLevel(difficulty);
}

int EncounterHelper::GetCRFromEncounter(const Protos::Gmt::CRDifficulty* difficulty)
{
    return GetCRFromEncounter(difficulty, SharedRandom());
}

float EncounterHelper::GetNormalizedCR(const Protos::Gmt::CRDifficulty* difficulty, Engine::RandomSource& random)
{
    // Both sides are cast before dividing, since integer division would drop the fraction: rating
    // 5 gives 5 / 9, about 0.56, instead of 0.
    return static_cast<float>(GetCRFromEncounter(difficulty, random)) / static_cast<float>(TOTAL_CR_LEVELS);
}

const Protos::Gmt::GenericGameplayProto*
EncounterHelper::GetGenericGameplay(const Protos::Gmt::CRDifficulty* difficulty, Protos::Gmt::MiniGameType gameType,
                                    Engine::RandomSource& random)
{
    // The rating is selected before the gameplay is drawn, and both use the same source. Swapping
    // the two would change what a seeded run returns.
    const int cr = GetCRFromEncounter(difficulty, random);
    Log().Info("Selected CR is {0}", cr);
    const auto* map = TemplateById<Protos::Gmt::GameplayMapProto>(GAMEPLAY_MAP_ID);
    if (map == nullptr)
        return nullptr;
    std::optional<std::string> chosen;
    // Remembers a set of the default rating during the same pass, so the fallback needs no second
    // walk through the map.
    const Protos::Gmt::GameplaySetProto* defaultSet = nullptr;
    for (const auto& setId : map->RefGsGameplayTable)
    {
        const auto* set = TemplateById<Protos::Gmt::GameplaySetProto>(setId);
        // Empty sets are dropped here, which is what makes both the draw and the later front()
        // valid. A set of another mini-game type cannot serve as the fallback either.
        if (set == nullptr || set->RefGgGameplay.empty() || set->GameType != gameType)
            continue;
        // The first set with the exact rating ends the search. With sets rated 5, 7 and 7 and a
        // rating of 7, the first is kept as the default and the gameplay is drawn from the second;
        // the third is not reached.
        if (set->Cr == cr)
        {
            const auto pick = random.Range(0, static_cast<std::int32_t>(set->RefGgGameplay.size()));
            chosen = set->RefGgGameplay[static_cast<std::size_t>(pick)];
            break;
        }
        // A later default set replaces an earlier one. When the selected rating is itself 5, a
        // usable set of 5 is already taken by the branch above, so this fallback only helps the
        // other ratings.
        if (set->Cr == DEFAULT_CR)
            defaultSet = set;
    }
    if (!chosen)
    {
        // Logged before the fallback is known to exist, so the message appears both when the
        // default set is used and when the result is null.
        Log().Error(
            "Could not find generic gameplay with CR {0} of game type {1} Attempting to use default CR instead.", cr,
            Ruvadi::Protocol::EnumName(gameType));
        if (defaultSet == nullptr)
            return nullptr;
        // The fallback takes the first gameplay and uses no random number.
        chosen = defaultSet->RefGgGameplay.front();
    }
    return TemplateById<Protos::Gmt::GenericGameplayProto>(*chosen);
}

template <class T> const T* EncounterHelper::GetMiniGameplayFromMap(int crLevel, Engine::RandomSource& random)
{
    // Logs the rating as the caller passed it, before a negative one is replaced.
    Log().Info("Selected CR is {0}", crLevel);
    // Only negative ratings are replaced. A rating of 0 is kept and matches only sets rated 0.
    if (crLevel < 0)
        crLevel = DEFAULT_CR;
    const auto* map = TemplateById<Protos::Gmt::GameplayMapProto>(GAMEPLAY_MAP_ID);
    if (map == nullptr)
        return nullptr;
    for (const auto& setId : map->RefGsGameplayTable)
    {
        const auto* set = TemplateById<Protos::Gmt::GameplaySetProto>(setId);
        // Unlike GetGenericGameplay, this remembers no default set: a rating without a usable set
        // ends in null.
        if (set == nullptr || set->RefGgGameplay.empty() || set->GameType != TypeOf<T>() || set->Cr != crLevel)
            continue;
        const auto pick = random.Range(0, static_cast<std::int32_t>(set->RefGgGameplay.size()));
        const auto* gameplay =
            TemplateById<Protos::Gmt::GenericGameplayProto>(set->RefGgGameplay[static_cast<std::size_t>(pick)]);
        // A drawn id without a template moves the search on to the next matching set; the draw is
        // not repeated within the same set. The random number is used up all the same.
        if (gameplay == nullptr)
            continue;
        using Case = Protos::Gmt::GenericGameplayProto::MiniGameTypeOneofCase;
        if (gameplay->MiniGameTypeCase() == Case::None)
            continue;
        return MiniGameplayOf<T>(*gameplay, random);
    }
    return nullptr;
}

// The template's body is in this source file, so callers elsewhere can link only to the types
// instantiated here. A new mini-game record needs a line here as well as a branch in TypeOf and in
// MiniGameplayOf.
template const Protos::Gmt::RingMatchDataProto*
EncounterHelper::GetMiniGameplayFromMap<Protos::Gmt::RingMatchDataProto>(int, Engine::RandomSource&);
template const Ruvadi::Gmt::RiftRescueGameplayProto*
EncounterHelper::GetMiniGameplayFromMap<Ruvadi::Gmt::RiftRescueGameplayProto>(int, Engine::RandomSource&);
template const Ruvadi::Gmt::FaceOffGameplayProto*
EncounterHelper::GetMiniGameplayFromMap<Ruvadi::Gmt::FaceOffGameplayProto>(int, Engine::RandomSource&);

// A result of 0 can mean that no combat encounter is active or that the template itself says 0;
// the caller cannot tell them apart.
int EncounterHelper::GetEncounterCombatMinChar()
{
    const auto* combat = ActiveCombatEncounter();
    return combat != nullptr ? combat->MinCharacters : 0;
}

int EncounterHelper::GetEncounterCombatMaxChar()
{
    const auto* combat = ActiveCombatEncounter();
    return combat != nullptr ? combat->MaxCharacters : 0;
}

// Here the two cases stay distinct: none means there is no active combat encounter template, while
// an empty string means the template has no text. The text is copied into the result.
std::optional<std::string> EncounterHelper::GetEncounterCombatConditionalDisplayText()
{
    const auto* combat = ActiveCombatEncounter();
    return combat != nullptr ? std::optional(combat->ConditionDisplayText) : std::nullopt;
}

std::optional<std::string> EncounterHelper::GetEncounterCombatConditional()
{
    const auto* combat = ActiveCombatEncounter();
    return combat != nullptr ? std::optional(combat->RefCondRosterCondition) : std::nullopt;
}

// An instant combat names its fight directly, while a combat encounter takes one more step through
// its own template. GetCcodProtoFromEncId makes the same distinction, so a new kind of encounter
// with a fight has to be added in both.
int EncounterHelper::GetEncoMainEnemyLevelFromEncId(std::string_view encounterId)
{
    const auto* encounter = GetEncounterProtoById(encounterId);
    if (encounter == nullptr)
        return DEFAULT_ENEMY_LEVEL;
    // The encounter's own id goes along as the text in which the main character's id is searched.
    if (encounter->TypeCase() == EncounterCase::RefCcodInstantCombat)
        return GetMainEnemyLevelFromCcodId(encounter->RefCcodInstantCombat(), encounterId);
    if (encounter->TypeCase() == EncounterCase::RefEncoCombat)
        return GetMainEnemyLevelFromEncoId(encounter->RefEncoCombat());
    return DEFAULT_ENEMY_LEVEL;
}

int EncounterHelper::GetMainEnemyLevelFromEncoId(std::string_view combatEncounterId)
{
    const auto* combat = GetEncounterCombatProtoById(combatEncounterId);
    // The order of the tests matters: the template must exist before its details are asked for,
    // and the details must be present before they are dereferenced.
    if (combat == nullptr || !combat->EncounterDetails.HasValue() ||
        combat->EncounterDetails->RefCcodCombatCoreData.empty())
        return DEFAULT_ENEMY_LEVEL;
    // On this path the text searched for the main character's id is the combat encounter's id, not
    // the id of the encounter that led to it.
    return GetMainEnemyLevelFromCcodId(combat->EncounterDetails->RefCcodCombatCoreData, combatEncounterId);
}

// Walks team B in authored order and stops at the first character whose id occurs in mainCharRef;
// otherwise it keeps the highest level seen. With enemies of level 12 and 30 and no match the
// result is 30, but if the level 12 enemy matches, the result is 12 at once.
int EncounterHelper::GetMainEnemyLevelFromCcodId(std::string_view ccodId, std::string_view mainCharRef)
{
    const auto* fight = CombatHelper::GetCombatCoreDataProtoById(ccodId);
    if (fight == nullptr)
        return DEFAULT_ENEMY_LEVEL;
    // Starting from the default means a fight with no usable character returns 0, and a negative
    // level cannot lower the result.
    int highest = DEFAULT_ENEMY_LEVEL;
    for (const auto& wave : fight->TeamB)
    {
        // A wave that does not spawn takes all its actors out, whatever their own conditions say.
        if (!SpawnHolds(wave.ShouldSpawn))
            continue;
        for (const auto& row : wave.Rows)
            for (const auto& actor : row.Actor)
            {
                if (!SpawnHolds(actor.ShouldSpawn))
                    continue;
                for (const auto& wrapper : actor.CharacterData)
                {
                    const auto character = CharacterOf(wrapper);
                    if (!character)
                        continue;
                    const int level = GetLevelValueFromCcocId(character->first, character->second);
                    // The search asks whether the character's id is part of the reference, not the
                    // reverse: the id "ogre" matches the reference "ogre_cave". Both must be
                    // non-empty, because an empty id is found in any string and would make its
                    // character the main enemy.
                    if (!mainCharRef.empty() && !character->first.empty() &&
                        mainCharRef.find(character->first) != std::string_view::npos)
                        return level;
                    highest = std::max(highest, level);
                }
            }
    }
    return highest;
}

int EncounterHelper::GetLevelValueFromCcocId(std::string_view ccocId, CharacterVersionTags versionTag)
{
    const auto* character = CombatHelper::GetCombatCoreCharProtoById(ccocId);
    if (character == nullptr)
        return DEFAULT_ENEMY_LEVEL;
    // The first version with the tag decides. If it holds something other than a version
    // reference, the default level is returned and later versions are not tried.
    for (const auto& version : character->Version)
        if (version.Tag == versionTag)
            return version.TypeCase() == Protos::Gmt::Combat::VersioningWrapper::TypeOneofCase::RefCcocvVersion
                       ? GetLevelValueFromCcocvId(version.RefCcocvVersion())
                       : DEFAULT_ENEMY_LEVEL;
    return DEFAULT_ENEMY_LEVEL;
}

int EncounterHelper::GetLevelValueFromCcocvId(std::string_view ccocvId)
{
    const auto* version = CombatHelper::GetCombatCoreCharVersionProtoById(ccocvId);
    using VersionCase = Protos::Gmt::Combat::CombatCoreCharacterVersion::OneofVersionOneofCase;
    // Only an NPC version with a level set gets past this point; other kinds of version count as
    // the default level.
    if (version == nullptr || version->OneofVersionCase() != VersionCase::Npc ||
        !version->Npc().CharacterLevel.HasValue())
        return DEFAULT_ENEMY_LEVEL;
    const auto& level = *version->Npc().CharacterLevel;
    using LevelCase = Protos::Gmt::Combat::CharacterLevelProto::TypeOneofCase;
    switch (level.TypeCase())
    {
    case LevelCase::CharacterLevel:
        // A fixed level is returned as authored and does not depend on the player.
        return level.CharacterLevel();
    case LevelCase::RefVcLevelCurve:
    {
        // Read before the curve is looked up because both fallbacks return it. For a player at
        // level 20, a missing curve gives an enemy of level 20, not the default 0.
        const int playerLevel = PlayerLevel();
        if (level.RefVcLevelCurve().empty())
        {
            Log().Trace("[GetLevelValueFromCcocvId] Combat core char version has empty or null NPC VcLevelCurve "
                        "reference");
            return playerLevel;
        }
        const auto* curve = TemplateById<Protos::Gmt::ValueCurveProto>(level.RefVcLevelCurve());
        if (curve == nullptr)
            return playerLevel;
        // Of the ways to a level, this is the one that needs the curve manager to be registered;
        // fixed levels and the fallbacks work without it.
        return Ruvadi::Core::Singleton<State::Rules::IValueCurveManager>::Require().EvaluateCurveInt(*curve,
                                                                                                     playerLevel);
    }
    default:
        return DEFAULT_ENEMY_LEVEL;
    }
}

// Follows the same path as the level lookup but returns the fight itself, with null at each step
// where the level lookup would give its default.
const Protos::Gmt::Combat::CombatCoreDataProto* EncounterHelper::GetCcodProtoFromEncId(std::string_view id)
{
    const auto* encounter = GetEncounterProtoById(id);
    if (encounter == nullptr)
        return nullptr;
    if (encounter->TypeCase() == EncounterCase::RefCcodInstantCombat)
        return CombatHelper::GetCombatCoreDataProtoById(encounter->RefCcodInstantCombat());
    if (encounter->TypeCase() != EncounterCase::RefEncoCombat)
        return nullptr;
    const auto* combat = GetEncounterCombatProtoById(encounter->RefEncoCombat());
    if (combat == nullptr || !combat->EncounterDetails.HasValue() ||
        combat->EncounterDetails->RefCcodCombatCoreData.empty())
        return nullptr;
    return CombatHelper::GetCombatCoreDataProtoById(combat->EncounterDetails->RefCcodCombatCoreData);
}

void EncounterHelper::PopulateLocationInfo(const Protos::LocationCategoryWrapperProto* data,
                                           UI::Framework::IImageElement& icon, UI::Framework::ITextElement& title,
                                           UI::Framework::IImageElement& imageUrl)
{
    // All three are hidden first, so an element reused for another spawn shows nothing left over
    // when the method returns early.
    icon.SetActive(false);
    title.SetActive(false);
    imageUrl.SetActive(false);
    if (data == nullptr || data->LocationCategoryId == Protos::Common::RuvadiLocationCategory::Default)
        return;
    // Shown before the kind of data is known, which is why the case without data has to hide it
    // again.
    title.SetActive(true);
    using Case = Protos::LocationCategoryWrapperProto::LocationCategoryTypeOneofCase;
    std::string url;
    switch (data->LocationCategoryTypeCase())
    {
    case Case::PoiInfo:
        title.SetText(data->PoiInfo().Title, {});
        url = data->PoiInfo().ImgUrl;
        break;
    case Case::PouInfo:
        title.SetText(data->PouInfo().Title, {});
        url = data->PouInfo().ImgUrl;
        break;
    case Case::None:
        icon.SetActive(false);
        title.SetActive(false);
        Log().Trace("[PopulateLocationCategoryInfo] There is no Location category data found for encounter spawn");
        return;
    default:
        return;
    }
    const std::string iconPath = IconPathOf(data->LocationCategoryId);
    // The icon stays hidden while the photo is in use; it appears only through the failure
    // callback or the code after this branch.
    if (!url.empty() && IsWebAddress(url))
    {
        // The photo comes from the server's address; when it cannot be fetched or is no picture, the category's
        // icon stands in its place. The icon is held weakly: the screen may be gone by then.
        std::weak_ptr<UI::Framework::ElementBase> iconRef;
        // The image interface gives no weak reference itself, so one is taken from the element
        // base. If the icon is not such an element, iconRef stays empty and a failed photo is
        // hidden without an icon in its place.
        if (auto* element = dynamic_cast<UI::Framework::ElementBase*>(&icon))
            iconRef = element->weak_from_this();
        auto* photo = &imageUrl;
        imageUrl.SetActive(true);
        // The callback holds copies of the path and the weak reference because it can run after
        // this method has returned, when the locals are gone.
        imageUrl.SetImageURL(url, {},
                             [iconRef, iconPath, photo](const std::string& failedUrl)
                             {
                                 Log().Warning("The location photo {0} did not load; showing the icon", failedUrl);
                                 photo->SetActive(false); // called by the photo itself, so it is alive
                                 // The lock keeps the icon alive while it is being shown. The cast
                                 // back finds the image interface because the element was reached
                                 // from that interface in the first place.
                                 if (auto live = iconRef.lock())
                                     ShowIcon(*dynamic_cast<UI::Framework::IImageElement*>(live.get()), iconPath);
                             });
        return;
    }
    if (!url.empty())
        Log().Warning("The location photo {0} is no http or https address; showing the icon", url);
    // Reached when there is no photo address or when it is not a web address; only the second case
    // is logged.
    ShowIcon(icon, iconPath);
}

std::optional<std::string> EncounterHelper::GetLocationCategoryIdFromEnum(Protos::Common::RuvadiLocationCategory value)
{
    const auto* templates = Templates();
    if (templates == nullptr)
        return std::nullopt;
    // If several labels share the category, the first in the store's own order wins. The result is
    // the id with the label type's prefix trimmed, so it is not the full key that GetAll lists.
    for (const auto& [id, label] : templates->GetAll<Protos::Gmt::RuvadiPouLabel>())
        if (label.LocationCategory == value)
            return State::IGmtManager::TrimPrefix<Protos::Gmt::RuvadiPouLabel>(id);
    return std::nullopt;
}

std::optional<Protos::Inventory::QuestGiverItemProto>
EncounterHelper::GetAssociatedMission(const Protos::EncounterSpawnProto& entityData)
{
    const auto& quests = Ruvadi::Core::Singleton<State::IQuestGiverManager>::Require();
    // Stays empty for a spawn without a location wrapper. Such a spawn cannot advance a location
    // quest but can still advance a crime type quest.
    const auto spawnCategory = entityData.LocationCategoryWrapper.HasValue()
                                   ? std::optional(entityData.LocationCategoryWrapper->LocationCategoryId)
                                   : std::nullopt;
    using TaskCase = Protos::Gmt::TaskProto::TaskTypeOneofCase;
    using StatCase = Protos::Common::StatKeyProto::StatIdOneofCase;
    for (auto& item : quests.GetAllQuestGiverItemProtos())
    {
        const auto* task = TemplateById<Protos::Gmt::TaskProto>(item.RefTaTaskProto);
        // Quests whose task template is missing are passed over, as are finished ones: with a
        // threshold of 3, progress 2 is still open and progress 3 is done.
        if (task == nullptr || item.Progress >= task->Threshold)
            continue;
        bool advances = false;
        if (task->TaskTypeCase() == TaskCase::VillainSpawnTask)
            advances = task->VillainSpawnTask().Task ==
                       Protos::Gmt::VillainSpawnTaskEnum::
                           TASK_VILLAIN_SPAWN_COMBATS_RESOLVED_ENEMY_CHARACTER_AND_LOCATION_CATEGORY_AND_CRIME_TYPE;
        else if (task->TaskTypeCase() == TaskCase::StatKey)
        {
            const auto& key = task->StatKey();
            if (key.StatIdCase() == StatCase::LocationCategoryStat)
                advances =
                    key.LocationCategoryStat().Stat ==
                        Protos::Common::LocationCategoryStatIdEnum::STAT_LOCATION_CATEGORY_VILLAIN_SPAWN_RESOLVED &&
                    spawnCategory && key.LocationCategoryStat().LocationCategory == *spawnCategory;
            else if (key.StatIdCase() == StatCase::CrimeTypeStat)
                advances = key.CrimeTypeStat().Stat ==
                               Protos::Common::CrimeTypeStatIdEnum::STAT_CRIME_TYPE_VILLAIN_SPAWN_RESOLVED &&
                           key.CrimeTypeStat().RefCtpCrimeType == entityData.RefCtpCrimeTypeId;
        }
        // The first match ends the search, so the order in which the manager lists the quests
        // decides between several that would advance.
        if (advances)
            return std::move(item);
    }
    return std::nullopt;
}

} // namespace Ruvadi::Combat::Presentation
