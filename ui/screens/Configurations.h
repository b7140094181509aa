#pragma once
// How each kind of map point of interest is presented: the press that opens it, the transition played, its
// background, its transition and interaction objects, and the functions its overview lists with their labels. A
// fixed table, built at first use and read by the map screens. Thread-safe to read.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::UI::Screens
{

// The case numbers of the point's data in the map-object message.
enum class PoiTypeCase : std::int32_t
{
    None = 0,
    EnemyBase = 20,
    AllyBase = 21,
    ConstructionSite = 22,
    NeutralBase = 23,
    FactionBase = 24,
};

enum class ButtonTypeEnum : std::int32_t
{
    Click = 0,
    Hold = 1,
    Tap = 2,
};

enum class POISequenceAction : std::int32_t
{
    None = 0,
    Open = 1,
    Punch = 2,
    Cut = 3,
    Curtain = 4,
};

enum class POIImageElements : std::int32_t
{
    Background = 0,
    Frame = 1,
    Right = 2,
    Left = 3,
    Fill = 4,
    FillBackground = 5,
};

enum class POIFunctionEnum : std::int32_t
{
    None = 0,
    Combat = 1,
    Store = 2,
    Contribute = 3,
    Claim = 4,
};

struct POIConfiguration
{
    using VfxPrefab = std::optional<std::pair<std::string, std::int32_t>>;

    ButtonTypeEnum InteractionType = ButtonTypeEnum::Click;
    POISequenceAction Transition = POISequenceAction::None;
    std::map<POIImageElements, std::string> ImageAssetDictionary;
    // Absent and empty are both kept as authored: absent is a kind without the object, empty one whose address
    // is left blank.
    std::optional<std::string> TransitionPrefabPath;
    std::optional<std::string> InteractionPrefabPath;
    VfxPrefab OpenVFXPrefab;
    VfxPrefab InteractionVFXPrefab;
    std::vector<std::pair<POIFunctionEnum, std::string>> Functions; // function and its label's text key
    float InteractionNeeded = 0.0F;

    bool operator==(const POIConfiguration&) const = default;
};

class Configurations
{
public:
    static constexpr const char* ATTACK_LOC_KEY = "UI.PoiOverviewRect.AttackLabel";
    static constexpr const char* DEFEND_LOC_KEY = "UI.PoiOverviewRect.DefendLabel";
    static constexpr const char* CONTRIBUTE_LOC_KEY = "UI.PoiOverviewRect.ContributeLabel";
    static constexpr const char* CLAIM_LOC_KEY = "UI.PoiOverviewRect.ClaimLabel";
    static constexpr const char* STORE_LOC_KEY = "UI.PoiOverviewRect.StoreLabel";
    static constexpr const char* STORE_LOCKED_LOC_KEY = "UI.PoiOverviewRect.store_locked_tooltip_text";

    // One row per kind that has a presentation; other kinds have none.
    [[nodiscard]] static const std::map<PoiTypeCase, POIConfiguration>& ConfigurationDictionary();
    // The kind's row, or null.
    [[nodiscard]] static const POIConfiguration* Find(PoiTypeCase kind);
};

} // namespace Ruvadi::UI::Screens
