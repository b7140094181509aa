/*
 * Turns collectable entries into picker items and writes a category's choices into a look. One
 * path runs from a query through the ownership filter to MakeItems, which reuses earlier items
 * where it can, and on to PopulatePickerEditor. The other takes a slider value, a colour or a
 * weapon and updates or appends the matching entry of the PlayerAvatar passed in. Item lists and
 * looks belong to the callers; no edit is remembered here between calls. Colours are matched to
 * parts by short id, while the ids written into a look go through LookId.
 */
#include "social/profile/PlayerProfileControllerHelper.h"

#include "core/LogGroup.h"
#include "engine/RandomSource.h"
#include "social/profile/AvatarEditorElements.h"
#include "social/profile/CollectableSubcontroller.h"
#include "ui/framework/elements/ListElement.h"
#include "ui/framework/elements/RectElement.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace Ruvadi::Social::Profile
{

namespace G = Protos::Gmt;
using Avatar::AvatarCollectableOwnership;
using Avatar::AvatarHelper;

namespace
{

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.player_profile", Core::LogLevel::Error);
    return s_log;
}

// Comparing short ids lets the two forms of one collectable's id count as equal, which a plain
// string comparison would miss.
bool SameCollectable(std::string_view a, std::string_view b)
{
    return AvatarHelper::ShortIdOf(a) == AvatarHelper::ShortIdOf(b);
}

} // namespace

// The case is checked before the member of the oneof is read. The result points into the entry's
// template and is no copy, so it must not outlive that template.
const G::AvPartProto* PlayerProfileControllerHelper::PartOf(const OwnershipData& data)
{
    return data.Proto != nullptr &&
                   data.Proto->CollectableCase() == G::AvatarCollectableProto::CollectableOneofCase::Part
               ? &data.Proto->Part()
               : nullptr;
}

const G::AvColorProto* PlayerProfileControllerHelper::ColorOf(const OwnershipData& data)
{
    return data.Proto != nullptr &&
                   data.Proto->CollectableCase() == G::AvatarCollectableProto::CollectableOneofCase::Color
               ? &data.Proto->Color()
               : nullptr;
}

void PlayerProfileControllerHelper::PickerQueryNonAlloc(OwnershipList& result,
                                                        const AvatarHelper::OwnershipQuery& query)
{
    // The shared query keeps what has no flag outside the set, so an entry of no ownership passes it: drop those.
    AvatarHelper::CollectableQueryNonAlloc(
        result,
        [&query](const OwnershipData& entry)
        { return entry.Ownership != AvatarCollectableOwnership::None && (!query || query(entry)); },
        kPickerOwnerships);
}

void PlayerProfileControllerHelper::OwnedQueryNonAlloc(OwnershipList& result, const AvatarHelper::OwnershipQuery& query)
{
    // The ownership is tested in the predicate too, because the flag set alone would let entries
    // of no ownership through. An empty query accepts every owned entry.
    AvatarHelper::CollectableQueryNonAlloc(
        result,
        [&query](const OwnershipData& entry)
        { return entry.Ownership == AvatarCollectableOwnership::Owned && (!query || query(entry)); },
        AvatarCollectableOwnership::Owned);
}

PlayerProfileControllerHelper::PartColors PlayerProfileControllerHelper::ListPartColors()
{
    OwnershipList colors;
    // Uses the picker's ownerships, so locked and buyable colours are listed beside owned ones.
    // The loop below dereferences ColorOf unchecked and therefore relies on this query to pass
    // colours only.
    PickerQueryNonAlloc(colors, AvatarHelper::QueryForColorInCategory(G::AvColorProto_Category::PART));
    PartColors byPart;
    for (auto& color : colors)
    {
        // Keyed by the part's short id: a colour may name its part in either form.
        const std::string forPart(AvatarHelper::ShortIdOf(ColorOf(color)->RefAvcoForCollectable));
        // A colour that names no part is left out, as no item could look it up. The key is a
        // string of its own, so moving the entry does not disturb it.
        if (!forPart.empty())
            byPart[forPart].push_back(std::move(color));
    }
    return byPart;
}

PlayerProfileControllerHelper::Items
PlayerProfileControllerHelper::MakeItems(const OwnershipList& entries, const std::string& idPrefix,
                                         const SetCollectable& setCollectable, const std::string& parentId,
                                         const std::function<void()>& onBadgeUpdated,
                                         const std::shared_ptr<const AvatarEditorElements>& editorElements,
                                         const PartColors* partColors, const Items* previous)
{
    // Gives the colours pointer below a target when an entry has no colours, so it is never null.
    static const OwnershipList s_none;
    // Order and length both count: the same colours in another order, or one colour more, make the
    // item be built anew.
    const auto sameColors = [](const Items& held, const OwnershipList& wanted)
    {
        return std::equal(held.begin(), held.end(), wanted.begin(), wanted.end(),
                          [](const auto& item, const OwnershipData& entry)
                          { return SameEntry(item->CollectableOwnershipData(), entry); });
    };
    Items items;
    items.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
    {
        const OwnershipList* colors = &s_none;
        // The lookup shortens the id because ListPartColors keys its map that way; a full id would
        // miss its colours.
        if (partColors != nullptr)
            if (const auto found = partColors->find(std::string(AvatarHelper::ShortIdOf(entries[i].ProtoId)));
                found != partColors->end())
                colors = &found->second;
        // Reuse goes by position, since the index is part of an item's id. If A, B, C becomes A,
        // C, then A is kept at 0, while C now stands at 1, is compared with B and is made again.
        if (previous != nullptr && i < previous->size())
        {
            const auto& held = (*previous)[i];
            if (held != nullptr && SameEntry(held->CollectableOwnershipData(), entries[i]) &&
                sameColors(held->ColorPickerSubControllers(), *colors))
            {
                // A kept item is not wired again: it still runs the callbacks it was created with,
                // so previous must come from a call with equivalent ones.
                items.push_back(held);
                continue;
            }
        }
        auto item = CollectableSubcontroller::Create(idPrefix + std::to_string(i), parentId, entries[i], setCollectable,
                                                     editorElements, *colors);
        // The callback is captured by value because the item outlives this call's reference. It is
        // tested before the call, since invoking an empty std::function throws.
        item->OnBadgeUpdated(
            [onBadgeUpdated]
            {
                if (onBadgeUpdated)
                    onBadgeUpdated();
            });
        items.push_back(std::move(item));
    }
    return items;
}

PlayerProfileControllerHelper::Items PlayerProfileControllerHelper::CreateCollectableSubcontrollers(
    const AvatarHelper::OwnershipQuery& query, OwnershipList& queryResult, const std::string& idPrefix,
    const SetCollectable& setCollectable, const std::string& parentId, const std::function<void()>& onBadgeUpdated,
    const std::shared_ptr<const AvatarEditorElements>& editorElements, const Items* previous,
    const PartColors* partColors)
{
    PickerQueryNonAlloc(queryResult, query);
    // A caller that builds several lists can run ListPartColors once and pass the map in, which
    // avoids a pass over the collectables for each list.
    if (partColors != nullptr)
        return MakeItems(queryResult, idPrefix, setCollectable, parentId, onBadgeUpdated, editorElements, partColors,
                         previous);
    // Part colours are collected only if the result holds a part; a list of colours alone skips
    // that second query.
    const bool anyPart = std::any_of(queryResult.begin(), queryResult.end(),
                                     [](const OwnershipData& entry) { return PartOf(entry) != nullptr; });
    const PartColors listed = anyPart ? ListPartColors() : PartColors{};
    return MakeItems(queryResult, idPrefix, setCollectable, parentId, onBadgeUpdated, editorElements, &listed,
                     previous);
}

void PlayerProfileControllerHelper::PopulatePickerEditor(const Items& items,
                                                         const CollectablePickerEditorElements& panel,
                                                         const PlayerAvatar& avatar)
{
    if (panel.RectElement)
        panel.RectElement->SetActive(!items.empty(), false);
    // With no items the panel has just been hidden, and its list keeps the rows it had.
    if (items.empty())
        return;
    // The list takes rows of the base type, and a vector of derived pointers does not convert to
    // one, so the pointers are copied over. The items themselves stay shared with the caller.
    auto rows = std::make_shared<std::vector<std::shared_ptr<UI::Framework::ISubController>>>();
    rows->reserve(items.size());
    for (const auto& item : items)
    {
        item->SetVisible(avatar);
        rows->push_back(item);
    }
    if (panel.ListElement)
        panel.ListElement->SetListData(std::move(rows));
}

// Updates the items in place for a changed look, without touching the panel or handing the list
// new rows.
void PlayerProfileControllerHelper::RefreshSubControllers(const Items& items, const PlayerAvatar& avatar)
{
    for (const auto& item : items)
        item->UpdateCollectableState(avatar);
}

int PlayerProfileControllerHelper::GetBlendShapePercent(const PlayerAvatar& avatar, BlendShape shape)
{
    const auto found = std::find_if(avatar.BlendWeight.begin(), avatar.BlendWeight.end(),
                                    [shape](const auto& weight) { return weight.Index == static_cast<int>(shape); });
    return found != avatar.BlendWeight.end() ? found->Percent : 0;
}

// Updating in place keeps one weight per shape. A second weight for the same shape would have no
// effect on GetBlendShapePercent, which stops at the first.
void PlayerProfileControllerHelper::SetBlendShapePercent(PlayerAvatar& avatar, BlendShape shape, int percent)
{
    const auto found = std::find_if(avatar.BlendWeight.begin(), avatar.BlendWeight.end(),
                                    [shape](const auto& weight) { return weight.Index == static_cast<int>(shape); });
    if (found != avatar.BlendWeight.end())
    {
        found->Percent = percent;
        return;
    }
    PlayerAvatar::Types::BlendWeight weight;
    weight.Index = static_cast<int>(shape);
    weight.Percent = percent;
    avatar.BlendWeight.push_back(std::move(weight));
}

// Maps two one-sided percents onto one slider: positive 50 gives 50 + 50 * 0.5 = 75, negative 50
// gives 25, and both at zero give 50. If both are above zero, the positive one wins. Percents over
// 100 are held at the slider's end.
float PlayerProfileControllerHelper::PositiveNegativeSliderValue(int positivePercent, int negativePercent)
{
    constexpr float half = kHalfBlendShapeValue;
    constexpr float max = kMaxBlendShapeValue;
    if (positivePercent > 0)
        return half + (max - half) * std::clamp(static_cast<float>(positivePercent) / max, 0.0f, 1.0f);
    if (negativePercent > 0)
        return half - half * std::clamp(static_cast<float>(negativePercent) / max, 0.0f, 1.0f);
    return half;
}

// The reverse of PositiveNegativeSliderValue: value 25 stores negative 50 and positive 0, and
// value 50 stores 0 for both. Both weights are written each time, so that crossing the middle
// clears the side the slider has left.
void PlayerProfileControllerHelper::SetBlendShape(PlayerAvatar& avatar, BlendShape negative, BlendShape positive,
                                                  int value)
{
    constexpr float half = kHalfBlendShapeValue;
    constexpr float max = kMaxBlendShapeValue;
    const auto v = static_cast<float>(std::clamp(value, 0, kMaxBlendShapeValue));
    // Single precision and truncation toward zero, as the stored percents have always been computed.
    const float positiveShare = half == max ? 0.0f : std::clamp((v - half) / (max - half), 0.0f, 1.0f);
    // The comparisons with half here and above guard the divisions should the constants ever be
    // changed to meet.
    const float negativeShare = half == 0.0f ? 1.0f : 1.0f - std::clamp(v / half, 0.0f, 1.0f);
    SetBlendShapePercent(avatar, positive, static_cast<int>(max * positiveShare));
    SetBlendShapePercent(avatar, negative, static_cast<int>(max * negativeShare));
}

std::optional<int> PlayerProfileControllerHelper::SliderPercent(float sliderValue)
{
    // Clamping would let a NaN through, and converting that to int is undefined. Infinities are
    // refused here too and not clamped to an end.
    if (!std::isfinite(sliderValue))
        return std::nullopt;
    // The fraction is cut off, not rounded: 74.9 becomes 74.
    return static_cast<int>(std::clamp(sliderValue, 0.0f, static_cast<float>(kMaxBlendShapeValue)));
}

int PlayerProfileControllerHelper::RandomBlendShapeValue(const G::BlendShapeRandomizeSetting* setting,
                                                         Engine::RandomSource& random)
{
    // An override takes nothing from the random source, so the draws that follow are not shifted
    // by it. A setting of 130 gives 100.
    if (setting != nullptr && setting->Override)
        return std::clamp(setting->Val, 0, kMaxBlendShapeValue);
    return random.Range(0, kMaxBlendShapeValue); // 0 to 99: a drawn slider never stands at its end
}

bool PlayerProfileControllerHelper::SetColor(PlayerAvatar& avatar, const OwnershipData& color)
{
    const auto* colorProto = ColorOf(color);
    if (colorProto == nullptr)
    {
        Log().Error("Cannot set color using a non-color collectable {0}", color.ProtoId);
        return false;
    }
    const std::string colorRef = AvatarHelper::LookId(color.ProtoId);
    // A part's colour is stored against the part itself, so two parts can hold different colours.
    // The entry is written whether or not the look wears that part.
    if (colorProto->Category == G::AvColorProto_Category::PART)
    {
        const auto& forPart = colorProto->RefAvcoForCollectable;
        const auto found =
            std::find_if(avatar.CollectableColor.begin(), avatar.CollectableColor.end(),
                         [&](const auto& entry) { return SameCollectable(entry.CollectableRef, forPart); });
        if (found != avatar.CollectableColor.end())
        {
            // Only the colour changes; the part reference already stored stays in the form it has.
            found->ColorRef = colorRef;
            return true;
        }
        PlayerAvatar::Types::CollectableColor entry;
        entry.CollectableRef = AvatarHelper::LookId(forPart);
        entry.ColorRef = colorRef;
        avatar.CollectableColor.push_back(std::move(entry));
        return true;
    }
    // The numeric value of the category serves as the index of the material colour, so renumbering
    // the enum would detach colours already stored in looks. Each category has one slot, which a
    // new colour overwrites.
    const auto index = static_cast<int>(colorProto->Category);
    const auto found = std::find_if(avatar.MaterialColor.begin(), avatar.MaterialColor.end(),
                                    [index](const auto& entry) { return entry.Index == index; });
    if (found != avatar.MaterialColor.end())
    {
        found->ColorRef = colorRef;
        return true;
    }
    PlayerAvatar::Types::MaterialColor entry;
    entry.Index = index;
    entry.ColorRef = colorRef;
    avatar.MaterialColor.push_back(std::move(entry));
    return true;
}

std::optional<PlayerProfileControllerHelper::WeaponDisplayPreference>
PlayerProfileControllerHelper::SetWeaponPart(PlayerAvatar& avatar, PartType type, const std::string& partId)
{
    const bool ranged = type == PartType::RANGED_WEAPON;
    // Other part types leave the look untouched; their references are not handled here.
    if (!ranged && type != PartType::MELEE_WEAPON)
        return std::nullopt;
    // These are references into the look, so assigning or clearing own edits the avatar directly,
    // while other is only read.
    std::string& own = ranged ? avatar.RefAvRangedWeapon : avatar.RefAvMeleeWeapon;
    const std::string& other = ranged ? avatar.RefAvMeleeWeapon : avatar.RefAvRangedWeapon;
    const auto ownPreference = ranged ? WeaponDisplayPreference::RANGED : WeaponDisplayPreference::MELEE;
    const auto otherPreference = ranged ? WeaponDisplayPreference::MELEE : WeaponDisplayPreference::RANGED;
    // Equipping leaves the other type's weapon in place and only switches which of the two is
    // displayed.
    if (!IsEmptyPart(partId))
    {
        own = AvatarHelper::LookId(partId);
        avatar.WeaponDisplayPreference = ownPreference;
        return ownPreference;
    }
    // With no weapon of this type to take off, the preference stays as it was, even if it shows
    // the other weapon.
    if (own.empty())
        return std::nullopt;
    own.clear();
    // For example, taking off the ranged weapon while a melee one is equipped gives MELEE; with no
    // melee weapon either, it gives NONE.
    avatar.WeaponDisplayPreference = other.empty() ? WeaponDisplayPreference::NONE : otherPreference;
    return avatar.WeaponDisplayPreference;
}

} // namespace Ruvadi::Social::Profile
