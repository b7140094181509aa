#pragma once
// What the avatar editor's categories share: making and showing picker items, the collectable query of the pickers,
// and the edits of a look that a category makes (blend-shape sliders, colours, weapons), kept here as plain
// functions of the look so that every rule is stated once. Main thread only.
//
//     PlayerProfileControllerHelper::SetBlendShape(look, BlendShape::JAW_SHAPE_A, BlendShape::JAW_SHAPE_B, 75);
//     // JAW_SHAPE_B (positive) 50, JAW_SHAPE_A (negative) 0

#include "avatar/api/AvatarCollectableOwnership.h"
#include "avatar/api/AvatarHelper.h"
#include "protocol/heroes/AvatarBlendShape.msg.h"
#include "protocol/heroes/AvatarColor.msg.h"
#include "protocol/heroes/AvatarPart.msg.h"
#include "protocol/heroes/PlayerAvatar.msg.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Ruvadi::Engine
{
class RandomSource;
}

namespace Ruvadi::Social::Profile
{

class CollectableSubcontroller;
struct CollectablePickerEditorElements;
struct AvatarEditorElements;

class PlayerProfileControllerHelper
{
public:
    using PlayerAvatar = Protos::Gmt::PlayerAvatar;
    using BlendShape = Protos::Gmt::BlendShape;
    using PartType = Protos::Gmt::AvPartProto_Type;
    using WeaponDisplayPreference = PlayerAvatar::Types::WeaponDisplayPreference;
    using OwnershipData = Avatar::AvatarCollectableOwnershipData;
    using OwnershipList = std::vector<OwnershipData>;
    using Items = std::vector<std::shared_ptr<CollectableSubcontroller>>;
    using SetCollectable = std::function<void(const OwnershipData&)>;

    static constexpr int kMaxBlendShapeValue = 100;
    static constexpr int kHalfBlendShapeValue = 50;
    // The pickers list what the player owns, what a condition still locks and what can be bought, each with its
    // frame; an entry must hold one of these (entries of no ownership and hidden ones are not listed).
    static constexpr auto kPickerOwnerships = static_cast<Avatar::AvatarCollectableOwnership>(
        static_cast<std::int32_t>(Avatar::AvatarCollectableOwnership::Owned) |
        static_cast<std::int32_t>(Avatar::AvatarCollectableOwnership::Locked) |
        static_cast<std::int32_t>(Avatar::AvatarCollectableOwnership::Available));

    // --- Picker items

    // The entries a picker lists for the query, in the collectables' sort order.
    static void PickerQueryNonAlloc(OwnershipList& result, const Avatar::AvatarHelper::OwnershipQuery& query);
    // The owned entries the query accepts (what random selection and the default colour draw from).
    static void OwnedQueryNonAlloc(OwnershipList& result, const Avatar::AvatarHelper::OwnershipQuery& query);
    // The listed colours of category PART by the short id of the part they belong to (RefAvcoForCollectable, in
    // either form), each in sort order.
    using PartColors = std::unordered_map<std::string, OwnershipList>;
    [[nodiscard]] static PartColors ListPartColors();
    // One item per entry, ids prefix + index under parentId; each item's badge change runs onBadgeUpdated when one
    // is given. A part item takes its colours from partColors (none without it). An item of previous (the same
    // list's items before, made with the same prefix, functions and panels) is kept where it still stands for the
    // same entry at the same place with the same colours; only the others are made.
    static Items MakeItems(const OwnershipList& entries, const std::string& idPrefix,
                           const SetCollectable& setCollectable, const std::string& parentId,
                           const std::function<void()>& onBadgeUpdated,
                           const std::shared_ptr<const AvatarEditorElements>& editorElements,
                           const PartColors* partColors, const Items* previous = nullptr);
    // The items of what the query lists (kept in queryResult), reusing those of previous as MakeItems does. The
    // parts' own colours come from partColors, or without it from one pass over the collectables for the whole
    // list, not one per part.
    static Items CreateCollectableSubcontrollers(const Avatar::AvatarHelper::OwnershipQuery& query,
                                                 OwnershipList& queryResult, const std::string& idPrefix,
                                                 const SetCollectable& setCollectable, const std::string& parentId,
                                                 const std::function<void()>& onBadgeUpdated,
                                                 const std::shared_ptr<const AvatarEditorElements>& editorElements,
                                                 const Items* previous = nullptr,
                                                 const PartColors* partColors = nullptr);
    // Whether two entries are the same collectable in the same ownership, read from the same template.
    [[nodiscard]] static bool SameEntry(const OwnershipData& a, const OwnershipData& b)
    {
        return a.ProtoId == b.ProtoId && a.Ownership == b.Ownership && a.Proto == b.Proto;
    }
    // Shows the panel exactly when there are items; then shows and updates each and hands them to the panel's list.
    static void PopulatePickerEditor(const Items& items, const CollectablePickerEditorElements& panel,
                                     const PlayerAvatar& avatar);
    static void RefreshSubControllers(const Items& items, const PlayerAvatar& avatar);

    // --- Blend-shape sliders

    // The percent of the first weight of the shape; 0 when the look has none.
    [[nodiscard]] static int GetBlendShapePercent(const PlayerAvatar& avatar, BlendShape shape);
    // Updates the shape's first weight or appends one.
    static void SetBlendShapePercent(PlayerAvatar& avatar, BlendShape shape, int percent);
    // Where a positive-negative slider stands for the stored percents (0 to 100, 50 in the middle).
    [[nodiscard]] static float PositiveNegativeSliderValue(int positivePercent, int negativePercent);
    // Stores both shapes of a positive-negative slider at value (clamped to 0 to 100), the positive one first.
    static void SetBlendShape(PlayerAvatar& avatar, BlendShape negative, BlendShape positive, int value);
    // The integer a slider's value stands for, clamped to 0 to 100; nothing for a value that is not a number.
    [[nodiscard]] static std::optional<int> SliderPercent(float sliderValue);
    // A random slider value: the override clamped to 0 to 100 when the setting has one, else 0 to 99. A slider
    // without a setting draws like one whose override is not set.
    [[nodiscard]] static int RandomBlendShapeValue(const Protos::Gmt::BlendShapeRandomizeSetting* setting,
                                                   Engine::RandomSource& random);

    // --- Colours and weapons

    // Sets the colour on the look: a part's colour in the part's collectable colour entry, any other in the material
    // colour of its category; false (logged) for a collectable that is no colour.
    static bool SetColor(PlayerAvatar& avatar, const OwnershipData& color);
    // The weapon rules: a weapon of the type equips it and shows it; the type's "Empty" item takes the weapon off and
    // shows the other one when there is one. The preference set, or nothing when the look did not change.
    static std::optional<WeaponDisplayPreference> SetWeaponPart(PlayerAvatar& avatar, PartType type,
                                                                const std::string& partId);
    [[nodiscard]] static bool IsEmptyPart(std::string_view partId)
    {
        return partId.find("Empty") != std::string_view::npos;
    }

    // The part or colour template of an entry; null for the other kind or none.
    [[nodiscard]] static const Protos::Gmt::AvPartProto* PartOf(const OwnershipData& data);
    [[nodiscard]] static const Protos::Gmt::AvColorProto* ColorOf(const OwnershipData& data);
};

} // namespace Ruvadi::Social::Profile
