// The static operations of AvatarHelper (avatar/api/AvatarHelper.h).

#include "avatar/api/AvatarHelper.h"

#include "avatar/AvatarInstance.h"
#include "avatar/AvatarManager.h"
#include "avatar/AvatarVariantData.h"
#include "avatar/BodyPart.h"
#include "avatar/api/IAvatarManager.h"
#include "boot/content/IAssetList.h"
#include "boot/content/IAssetLoader.h"
#include "engine/GameObject.h"
#include "engine/RandomSource.h"
#include "protocol/inventory/PlayerAvatarCollectable.msg.h"
#include "state/api/IGmtManager.h"
#include "state/api/IInventoryManager.h"
#include "state/api/IPlayerManager.h"
#include "state/api/InventoryEnumeration.h"
#include "state/rules/FeatureStateHelper.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace Ruvadi::Avatar
{

namespace G = Protos::Gmt;

namespace
{

using CollectableCase = G::AvatarCollectableProto::CollectableOneofCase;

// An empty text counts as blank, because all_of over an empty range is true. The cast keeps
// isspace inside its defined range, since a char may be negative for bytes above 127.
[[nodiscard]] bool IsBlank(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

// Reads the part out of the oneof and accepts null, so a failed lookup can be passed straight in.
// The result points into the collectable and is valid no longer than it is. A collectable that
// holds a colour gives null.
[[nodiscard]] const G::AvPartProto* PartOf(const G::AvatarCollectableProto* collectable)
{
    return collectable != nullptr && collectable->CollectableCase() == CollectableCase::Part ? &collectable->Part()
                                                                                             : nullptr;
}

// The colour twin of PartOf, with the same tolerance of null. A collectable gives a result from at
// most one of the two, which lets RandomizeAvatar test them in turn.
[[nodiscard]] const G::AvColorProto* ColorOf(const G::AvatarCollectableProto* collectable)
{
    return collectable != nullptr && collectable->CollectableCase() == CollectableCase::Color ? &collectable->Color()
                                                                                              : nullptr;
}

// The collectable without the error logs of GetCollectable: for the checks that only ask whether it exists.
[[nodiscard]] const G::AvatarCollectableProto* FindQuietly(std::string_view id)
{
    const auto* gmt = Core::Singleton<State::IGmtManager>::Get(); // absent before boot: nothing is found
    // An empty id is turned away before the lookup, so callers can pass an unset reference without
    // a check of their own.
    if (gmt == nullptr || id.empty())
        return nullptr;
    // Templates are looked up by the short id, so the prefix comes off first and both id forms
    // reach the same entry.
    auto found = gmt->Find<G::AvatarCollectableProto>(AvatarHelper::ShortIdOf(id));
    return found ? *found : nullptr;
}

// Whether two collectable ids name one collectable, whichever of the two forms each is in.
[[nodiscard]] bool SameCollectable(std::string_view a, std::string_view b)
{
    // Two empty ids compare as equal. A caller for whom an unset reference must not match has to
    // test for empty itself, as QueryForColorsOfPart does.
    return AvatarHelper::ShortIdOf(a) == AvatarHelper::ShortIdOf(b);
}

// The short id of a listing key: the key without as many leading characters as the prefix has, plus the separator.
[[nodiscard]] std::string ShortId(std::string_view key)
{
    // Unlike ShortIdOf, this does not test that the prefix is there; it fits listing keys, not ids
    // from a caller. With "AVCO" as the prefix the cut is 5, so "AVCO_Coat" gives "Coat". A key of
    // 5 characters or fewer gives an empty text.
    const std::size_t cut = AvatarHelper::kCollectablePrefix.size() + 1;
    return key.size() > cut ? std::string(key.substr(cut)) : std::string();
}

// The part types a random look draws from, in ascending order (everything below HAND).
constexpr std::array<AvatarHelper::PartType, 15> kRandomPartTypes = {
    G::AvPartProto_Type::UNSET,   G::AvPartProto_Type::LOWER_BODY, G::AvPartProto_Type::UPPER_BODY,
    G::AvPartProto_Type::HEAD,    G::AvPartProto_Type::HAIR,       G::AvPartProto_Type::OPTICS,
    G::AvPartProto_Type::MUZZLE,  G::AvPartProto_Type::EARZONE,    G::AvPartProto_Type::EYEBROWS,
    G::AvPartProto_Type::EYELASH, G::AvPartProto_Type::FACEHAIR,   G::AvPartProto_Type::BACKPACK,
    G::AvPartProto_Type::NECK,    G::AvPartProto_Type::BOOTS,      G::AvPartProto_Type::SHOULDER,
};
// The order of this list and of the part types above is the order in which RandomizeAvatar draws.
// Reordering either one changes the look that an existing seed produces.
constexpr std::array<AvatarHelper::ColorCategory, 5> kRandomColorCategories = {
    G::AvColorProto_Category::UNSET, G::AvColorProto_Category::PART, G::AvColorProto_Category::SKIN,
    G::AvColorProto_Category::HAIR, G::AvColorProto_Category::EYE};
constexpr std::int32_t kBlendShapeCount = 15; // NO_BLENDSHAPE to EYE_SHAPE_B

// A stable 64-bit hash of the seed text (FNV-1a), so a seed draws the same look on every run.
[[nodiscard]] std::uint64_t SeedOf(std::string_view text)
{
    // This is the FNV-1a offset basis, and it is also the result for an empty seed, which is
    // therefore a valid seed like others.
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : text)
    {
        // The xor comes before the multiplication; swapping them gives a different hash and so
        // different looks. Without the cast, bytes above 127 would be sign-extended where char is
        // signed, and the hash would depend on the platform.
        hash ^= static_cast<unsigned char>(c);
        // The product wraps modulo 2^64, which is well defined for an unsigned type and is part of
        // the hash.
        hash *= 0x100000001b3ull;
    }
    return hash;
}

} // namespace

// --- Lookups

std::string_view AvatarHelper::ShortIdOf(std::string_view id)
{
    // The separator has to follow the prefix: "AVCO_Coat" becomes "Coat", while "Coat" and
    // "AVCOat" stay as they are. The size test comes first so that the index after it is in range.
    // The result is a view into the caller's text and must not outlive it.
    if (id.size() > kCollectablePrefix.size() && id.starts_with(kCollectablePrefix) &&
        id[kCollectablePrefix.size()] == '_')
        id.remove_prefix(kCollectablePrefix.size() + 1);
    return id;
}

// Brings an id into the full form that a look stores. Passing a full id again gives the same text,
// because the prefix is stripped before it is added: "Coat" and "AVCO_Coat" both give "AVCO_Coat".
// An id with nothing after the prefix comes back unchanged.
std::string AvatarHelper::LookId(std::string_view id)
{
    const std::string_view shortId = ShortIdOf(id);
    if (shortId.empty())
        return std::string(id);
    std::string full(kCollectablePrefix);
    full += '_';
    full += shortId;
    return full;
}

// The lookup for ids that are expected to exist, since a miss is logged as an error. Checks that
// expect misses go through FindQuietly instead.
const G::AvatarCollectableProto* AvatarHelper::GetCollectable(std::string_view id)
{
    const auto* gmt = Core::Singleton<State::IGmtManager>::Get(); // absent before boot: logged below
    if (gmt == nullptr)
    {
        Log().Error("gmt manager is null when attempting to find collectable with id {0}", id);
        return nullptr;
    }
    // An empty id skips the lookup and ends in the same error log as an unknown one.
    const G::AvatarCollectableProto* found =
        id.empty() ? nullptr : gmt->TryGet<G::AvatarCollectableProto>(ShortIdOf(id));
    if (found == nullptr)
        Log().Error("Could not find collectable with id {0}", id);
    return found;
}

// Returns a part that passed IsValidPartProto, or null. Each failure leaves a log entry:
// GetCollectable reports an unknown id, and a collectable that is not a part reaches the
// validation as null and is reported there.
const G::AvPartProto* AvatarHelper::GetPart(std::string_view id)
{
    const auto* collectable = GetCollectable(id);
    if (collectable == nullptr)
        return nullptr;
    const auto* part = PartOf(collectable);
    return IsValidPartProto(id, part) ? part : nullptr;
}

// Reports the first rule that is broken and stops. The null test has to come first because the
// others read the part. The key serves the log texts and takes no part in the decision.
bool AvatarHelper::IsValidPartProto(std::string_view protoKey, const G::AvPartProto* partProto)
{
    if (partProto == nullptr)
    {
        Log().Error("Invalid part proto - {0} is null.", protoKey);
        return false;
    }
    if (partProto->U3DBodyParts.empty())
    {
        Log().Error("Invalid part proto {0} - a U3DBodyPart has not been set.", protoKey);
        return false;
    }
    // The wire has no null texts; an empty address is this content's null one.
    if (std::any_of(partProto->U3DBodyParts.begin(), partProto->U3DBodyParts.end(),
                    [](const std::string& address) { return address.empty(); }))
    {
        Log().Error("Invalid part proto {0} - empty body part in the part list.", protoKey);
        return false;
    }
    // Code such as ApplyPartToAvatar finds the worn part to replace by comparing types, so a part
    // without a type could not take a definite place in a look.
    if (partProto->Type == G::AvPartProto_Type::UNSET)
    {
        Log().Error("Invalid part proto {0} - its Type is unset.", protoKey);
        return false;
    }
    return true;
}

// Recognises a part that stands for wearing nothing of its type by the ending of its first model
// address; further addresses are not looked at. The comparison is case-sensitive.
// ApplyPartToAvatar clears the type for such a part without adding it to the look.
bool AvatarHelper::IsRemoveAsset(const G::AvPartProto* partProto)
{
    if (partProto == nullptr || partProto->U3DBodyParts.empty())
        return false;
    const std::string& first = partProto->U3DBodyParts.front();
    return !IsBlank(first) && first.ends_with("Blank");
}

// Searches the player's own collectables for the placeholder of a type: a part of that type whose
// id contains "Empty". The first match in inventory order wins, and its id is returned in the form
// the record holds. No match gives nullopt.
std::optional<std::string> AvatarHelper::GetRemoveProtoId(PartType type)
{
    const auto* inventory = Core::Singleton<State::IInventoryManager>::Get(); // before boot: the player owns nothing
    if (inventory == nullptr)
        return std::nullopt;
    auto walk = inventory->Enumerate<Protos::Inventory::PlayerAvatarCollectableProto>();
    // A step is tested first for holding a value and then for the value itself, so the walk stops
    // both at its end and when a step yields nothing.
    for (auto step = walk.MoveNext(); step && *step; step = walk.MoveNext())
    {
        const auto& record = walk.Current();
        if (record.RefAvcoId.empty())
        {
            Log().Error("Empty player collectable proto reference.");
            continue;
        }
        // The quiet lookup keeps records without a template, or with a colour, from filling the
        // log while the walk passes over them.
        const auto* part = PartOf(FindQuietly(record.RefAvcoId));
        if (part != nullptr && part->Type == type && record.RefAvcoId.find("Empty") != std::string::npos)
            return record.RefAvcoId;
    }
    return std::nullopt;
}

// --- Editing a look

void AvatarHelper::SetPartOnAvatar(const std::string& partId, bool setActive, G::PlayerAvatar& avatar,
                                   const Action& partSetCallback)
{
    Log().Trace("Set part {0} to {1}", partId, setActive);
    // Adding does not look for an entry that is already there, so a caller that must avoid
    // duplicates removes first, as ApplyPartToAvatar does. Removing accepts either id form and
    // erases the first match.
    if (setActive)
        avatar.BodyPart.push_back(LookId(partId));
    else if (auto found = std::find_if(avatar.BodyPart.begin(), avatar.BodyPart.end(),
                                       [&partId](const std::string& worn) { return SameCollectable(worn, partId); });
             found != avatar.BodyPart.end())
        avatar.BodyPart.erase(found);
    // The callback also runs when there was nothing to remove; it reports the end of the call and
    // not a change.
    if (partSetCallback)
        partSetCallback();
}

// Puts a part on in three steps: parts of the same type come off, the conflicting parts come off
// and may leave a placeholder, then the part itself goes on. An invalid part leaves the look
// untouched. The callback is passed on to the last step alone, so the earlier removals do not
// trigger it.
void AvatarHelper::ApplyPartToAvatar(const std::string& partId,
                                     const std::vector<std::string>& conflictingPartsToUnapply,
                                     G::PlayerAvatar& playerAvatar, const Action& partSetCallback)
{
    const auto* part = GetPart(partId);
    if (part == nullptr)
        return;
    // Walking from the back keeps the index valid: each removal shortens the list by one while the
    // index also drops by one.
    for (std::size_t i = playerAvatar.BodyPart.size(); i-- > 0;)
    {
        // This is a copy because the call below erases the entry, and a reference into the list
        // would then refer to something else.
        const std::string worn = playerAvatar.BodyPart[i];
        // A worn id that cannot be resolved has no known type, so it stays in the look.
        const auto* wornPart = PartOf(FindQuietly(worn));
        if (wornPart != nullptr && wornPart->Type == part->Type)
            SetPartOnAvatar(worn, false, playerAvatar, nullptr);
    }
    for (const std::string& conflicting : conflictingPartsToUnapply)
    {
        const auto* conflictingPart = GetPart(conflicting);
        if (conflictingPart == nullptr)
        {
            Log().Error("Conflicting part could not be found");
            continue;
        }
        // The conflicting part comes off before its placeholder goes on, so the type is not
        // occupied twice in between.
        SetPartOnAvatar(conflicting, false, playerAvatar, nullptr);
        const std::optional<std::string> placeholder = GetRemoveProtoId(conflictingPart->Type);
        // Without a placeholder the lookup of the missing id logs, as the empty id finds nothing.
        const auto* placeholderPart = GetPart(placeholder.value_or(std::string()));
        // A placeholder that is itself a remove asset is not worn, and the type simply stays
        // empty. A part found here also proves that the optional holds an id, since the empty id
        // finds nothing.
        if (placeholderPart != nullptr && !IsRemoveAsset(placeholderPart))
            SetPartOnAvatar(*placeholder, true, playerAvatar, nullptr);
    }
    // For a remove asset the work is finished: clearing the type above was its whole effect.
    if (!IsRemoveAsset(part))
        SetPartOnAvatar(partId, true, playerAvatar, partSetCallback);
}

// Finds which worn parts collide with a part that is not worn yet. The part's models are loaded
// into a temporary list so that their BodyPart components can be compared with those of a live
// avatar. The answer is in conflictingParts once the returned operation has succeeded, not when
// the call returns.
Engine::AsyncOperation
AvatarHelper::GetConflictingPartsNonAlloc(const std::string& partId,
                                          std::shared_ptr<std::vector<std::string>> conflictingParts,
                                          State::FeatureState avatarInFeature)
{
    Engine::AsyncOperation result;
    // Completes the operation before it is returned, so the caller receives a failure through the
    // same path as a failed load.
    const auto fail = [&result](std::string reason)
    {
        result.Complete(nullptr, std::move(reason));
        return result;
    };
    auto* avatars = Core::Singleton<IAvatarManager>::Get();        // absent: no instances, said below
    auto* players = Core::Singleton<State::IPlayerManager>::Get(); // absent before login: the player has no id yet
    std::vector<std::shared_ptr<IAvatarInstance>> instances;
    if (avatars != nullptr)
        instances = avatars->GetAvatarInstances(
            players != nullptr ? players->PlayerId().value_or(std::string()) : std::string(), avatarInFeature);
    if (instances.empty() || conflictingParts == nullptr)
    {
        Log().Warning("No avatar instances exist for the {0} feature.",
                      State::Rules::FeatureStateHelper::Name(avatarInFeature));
        return fail("no avatar instance");
    }
    auto* loader = Core::Singleton<Boot::Content::IAssetLoader>::Get(); // absent outside a run: nothing loads
    if (loader == nullptr)
    {
        Log().Error("Unable to load addressables for part {0} ", partId);
        return fail("no asset loader");
    }
    // The first instance answers for the player. It is held weakly so that a running load does not
    // keep the avatar alive.
    std::weak_ptr<IAvatarInstance> instance = instances.front();
    const auto* part = GetPart(partId);
    std::shared_ptr<Boot::Content::IAssetList> list;
    try
    {
        list = loader->CreateList();
        // A part that failed validation adds no addresses, so the load runs over an empty list.
        if (part != nullptr)
            for (const std::string& address : part->U3DBodyParts)
                list->AddAsset(std::string_view(address));
        // The callback holds the list so that it lives until the load ends, and copies the
        // addresses so that it does not depend on the template at that time.
        list->Load().OnCompleted(
            [result, list, instance, partId, conflictingParts,
             addresses =
                 part != nullptr ? part->U3DBodyParts : std::vector<std::string>()](const Engine::AsyncOperation& done)
            {
                Log().Trace("Temp asset list load complete.");
                if (done.Status() != Engine::AsyncOperationStatus::Succeeded)
                {
                    Log().Error("Unable to load part with id {0}", partId);
                    list->Dispose();
                    result.Complete(nullptr, "the part's models did not load");
                    return;
                }
                // The caller's list is emptied only after a successful load; on failure it keeps
                // what it held. The instance below appends without clearing, so the results for
                // several models add up.
                conflictingParts->clear();
                // The manager hands out handles to its models; a model made directly is its own handle.
                const auto held = instance.lock();
                AvatarInstance* owner = AvatarManager::Resolve(held);
                if (owner == nullptr)
                    owner = dynamic_cast<AvatarInstance*>(held.get());
                for (const std::string& address : addresses)
                {
                    auto* loaded = list->GetAsset<Engine::GameObject>(std::string_view(address));
                    const auto* bodyPart = loaded != nullptr ? loaded->GetComponent<BodyPart>() : nullptr;
                    if (bodyPart != nullptr && owner != nullptr)
                        owner->GetConflictingPartsNonAlloc(*bodyPart, *conflictingParts);
                }
                Log().Trace("Total conflicting parts: {0}", conflictingParts->size());
                // The list is disposed after the comparison because the BodyPart pointers lead
                // into the objects it loaded.
                list->Dispose();
                result.Complete(nullptr);
            });
    }
    catch (const std::exception& e)
    {
        Log().Error("Unable to load addressables for part {0} ", partId);
        if (list)
            list->Dispose();
        result.Complete(nullptr, e.what());
    }
    return result;
}

// --- What a look wears

bool AvatarHelper::IsAvatarPartEquippedNoEmptyCheck(const G::PlayerAvatar& playerAvatar, std::string_view id)
{
    return std::any_of(playerAvatar.BodyPart.begin(), playerAvatar.BodyPart.end(),
                       [id](const std::string& worn) { return SameCollectable(worn, id); });
}

// Looks through worn parts, both weapons and both colour lists before it considers the placeholder
// rule at the end. Either id form is accepted throughout.
bool AvatarHelper::IsAvatarCollectableEquipped(const G::PlayerAvatar* playerAvatar, std::string_view id)
{
    if (playerAvatar == nullptr)
    {
        Log().Error("Cannot check if collectable is equipped on a null avatar.");
        return false;
    }
    if (IsAvatarPartEquippedNoEmptyCheck(*playerAvatar, id) || SameCollectable(playerAvatar->RefAvMeleeWeapon, id) ||
        SameCollectable(playerAvatar->RefAvRangedWeapon, id))
        return true;
    if (std::any_of(playerAvatar->MaterialColor.begin(), playerAvatar->MaterialColor.end(),
                    [id](const auto& color) { return SameCollectable(color.ColorRef, id); }) ||
        std::any_of(playerAvatar->CollectableColor.begin(), playerAvatar->CollectableColor.end(),
                    [id](const auto& color) { return SameCollectable(color.ColorRef, id); }))
        return true;
    // A placeholder counts as equipped when nothing of its type is worn, even though the look does
    // not list it. For a HAIR placeholder the answer is true while the look has no part of type
    // HAIR.
    if (id.find("Empty") == std::string_view::npos)
        return false;
    const auto* part = PartOf(FindQuietly(id));
    return part != nullptr && !IsTypeEquipped(*playerAvatar, part->Type);
}

bool AvatarHelper::IsTypeEquipped(const G::PlayerAvatar& playerAvatar, PartType type)
{
    // Weapons live in two fields of their own and not among the body parts, so a filled reference
    // is enough and no template is looked up.
    if (type == G::AvPartProto_Type::MELEE_WEAPON)
        return !playerAvatar.RefAvMeleeWeapon.empty();
    if (type == G::AvPartProto_Type::RANGED_WEAPON)
        return !playerAvatar.RefAvRangedWeapon.empty();
    return std::any_of(playerAvatar.BodyPart.begin(), playerAvatar.BodyPart.end(),
                       [type](const std::string& id)
                       {
                           const auto* part = PartOf(FindQuietly(id));
                           return part != nullptr && part->Type == type;
                       });
}

// --- Queries over the player's collectables

void AvatarHelper::CollectableQueryNonAlloc(std::vector<AvatarCollectableOwnershipData>& returnList,
                                            const OwnershipQuery& collectableQueryFunc,
                                            AvatarCollectableOwnership anyOfTheseOwnerships)
{
    returnList.clear();
    const auto* avatars = Core::Singleton<IAvatarManager>::Get(); // absent: no ownership table, nothing listed
    const auto* table = avatars != nullptr ? avatars->GetCollectableOwnershipData() : nullptr;
    if (table == nullptr)
        return;
    const auto mask = static_cast<std::int32_t>(anyOfTheseOwnerships);
    // An entry passes when its ownership has no bit outside the mask. With a mask of binary 011,
    // ownership 001 passes and 100 does not; ownership 0 passes every mask. A query that is not
    // set accepts whatever passes the mask.
    for (const auto& [id, entry] : *table)
        if ((static_cast<std::int32_t>(entry.Ownership) & ~mask) == 0 &&
            (!collectableQueryFunc || collectableQueryFunc(entry)))
            returnList.push_back(entry);
    // The stable sort keeps entries that compare as equal in the order of the table.
    std::stable_sort(returnList.begin(), returnList.end(), AvatarCollectableOwnershipDataComparer{});
}

// The returned query owns its copy of the types, so it can outlive the caller's list. An empty
// list matches nothing.
AvatarHelper::OwnershipQuery AvatarHelper::QueryForPart(std::vector<PartType> types)
{
    return [types = std::move(types)](const AvatarCollectableOwnershipData& entry)
    {
        const auto* part = PartOf(entry.Proto);
        return part != nullptr && std::find(types.begin(), types.end(), part->Type) != types.end();
    };
}

AvatarHelper::OwnershipQuery AvatarHelper::QueryForColorsOfPart(std::string forPartId)
{
    return [forPartId = std::move(forPartId)](const AvatarCollectableOwnershipData& entry)
    {
        // The test for an empty id is needed because SameCollectable treats two empty ids as
        // equal; without it, colours that name no part would match.
        const auto* color = ColorOf(entry.Proto);
        // The colour may name its part in either form ("AVCO_Coat" or "Coat"), as may the caller.
        return !forPartId.empty() && color != nullptr && color->Category == G::AvColorProto_Category::PART &&
               SameCollectable(color->RefAvcoForCollectable, forPartId);
    };
}

AvatarHelper::OwnershipQuery AvatarHelper::QueryForColorInCategory(ColorCategory category)
{
    return [category](const AvatarCollectableOwnershipData& entry)
    {
        const auto* color = ColorOf(entry.Proto);
        return color != nullptr && color->Category == category;
    };
}

// The counterpart of QueryForPart for plain templates, which carry no ownership data.
AvatarHelper::CollectableQuery AvatarHelper::IsPartOfTypeFunc(PartType type)
{
    return [type](const G::AvatarCollectableProto& collectable)
    {
        const auto* part = PartOf(&collectable);
        return part != nullptr && part->Type == type;
    };
}

// Returns a check that queries anew each time it is called, so its answer follows the player's
// current collectables. The shared list is refilled by each call and can be read afterwards by
// whoever passed it in.
std::function<bool()>
AvatarHelper::PlayerOwnsPartFromEachType(std::shared_ptr<std::vector<AvatarCollectableOwnershipData>> returnList,
                                         std::vector<PartType> types)
{
    if (returnList == nullptr)
        returnList = std::make_shared<std::vector<AvatarCollectableOwnershipData>>();
    return [returnList = std::move(returnList), types = std::move(types)]
    {
        CollectableQueryNonAlloc(*returnList, QueryForPart(types), AvatarCollectableOwnership::Owned);
        // Each type needs an owned part of its own: with HEAD and HAIR asked for and only a HEAD
        // part owned, the result is false. An empty list of types gives true.
        return std::all_of(types.begin(), types.end(),
                           [&](PartType type)
                           {
                               return std::any_of(returnList->begin(), returnList->end(),
                                                  [type](const AvatarCollectableOwnershipData& entry)
                                                  {
                                                      const auto* part = PartOf(entry.Proto);
                                                      return part != nullptr && part->Type == type;
                                                  });
                           });
    };
}

// --- Variants and random looks

void AvatarHelper::SetAsVariant(G::PlayerAvatar& playerAvatar, const AvatarVariantData& variantData)
{
    // Both lookups are needed: one finds the variant, the other resolves its parts and the parts
    // already worn.
    if (!variantData.GetPlayerAvatarVariantProtoFunc || !variantData.GetAvatarPartProtoFunc)
    {
        Log().Warning("Unable to assign player variant - invalid data.");
        return;
    }
    // An empty or null reference means that no variant is chosen, which is a normal case and
    // leaves the look alone without a warning.
    if (variantData.VariantRef.empty() || variantData.VariantRef == kNullVariantRef)
        return;
    const auto variant = variantData.GetPlayerAvatarVariantProtoFunc(variantData.VariantRef);
    if (variant == nullptr)
    {
        Log().Warning("Invalid variant ref {0}.", variantData.VariantRef);
        return;
    }
    for (const std::string& id : variant->RefAvcoReplacementCollectableParts)
    {
        const auto part = variantData.GetAvatarPartProtoFunc(id);
        // An invalid replacement is logged and skipped, while the remaining ones still apply. A
        // null part is caught here too, which makes reading its type below sound.
        if (!IsValidPartProto(id, part.get()))
            continue;
        // Earlier replacements are already in the look when this search runs, so if a variant
        // names two parts of one type, the second takes the place of the first.
        auto same = std::find_if(playerAvatar.BodyPart.begin(), playerAvatar.BodyPart.end(),
                                 [&](const std::string& worn)
                                 {
                                     const auto wornPart = variantData.GetAvatarPartProtoFunc(worn);
                                     // The look's own parts are checked quietly: a bad one is simply not replaced.
                                     return wornPart != nullptr && !wornPart->U3DBodyParts.empty() &&
                                            wornPart->Type != G::AvPartProto_Type::UNSET &&
                                            wornPart->Type == part->Type;
                                 });
        if (same != playerAvatar.BodyPart.end())
            *same = LookId(id);
        else
            playerAvatar.BodyPart.push_back(LookId(id));
    }
}

// Lists the templates of a type in listing order under their short ids. They are not validated
// here, so a part may still be refused by GetPart.
std::vector<AvatarHelper::PartEntry> AvatarHelper::GetParts(PartType type)
{
    std::vector<PartEntry> parts;
    const auto* gmt = Core::Singleton<State::IGmtManager>::Get(); // before boot: no templates, no parts
    if (gmt == nullptr)
        return parts;
    for (const auto& [key, collectable] : gmt->GetAll<G::AvatarCollectableProto>())
        if (const auto* part = PartOf(&collectable); part != nullptr && part->Type == type)
            parts.emplace_back(ShortId(key), part);
    return parts;
}

std::vector<AvatarHelper::ColorEntry> AvatarHelper::GetColors(ColorCategory category)
{
    std::vector<ColorEntry> colors;
    const auto* gmt = Core::Singleton<State::IGmtManager>::Get(); // before boot: no templates, no colours
    if (gmt == nullptr)
        return colors;
    for (const auto& [key, collectable] : gmt->GetAll<G::AvatarCollectableProto>())
        if (const auto* color = ColorOf(&collectable); color != nullptr && color->Category == category)
            colors.emplace_back(ShortId(key), color);
    return colors;
}

// The same seed and the same listing give the same look, since the draws come from one generator
// in a fixed order. Weapons are not drawn, because their types are not among the candidates.
G::PlayerAvatar AvatarHelper::RandomizeAvatar(std::string_view randomSeed)
{
    // One walk over the listing sorts the candidates into the types and categories a look draws from, in listing
    // order, as GetParts and GetColors give them; only the drawn ones become ids.
    std::array<std::vector<std::string_view>, kRandomPartTypes.size()> parts;
    std::array<std::vector<std::string_view>, kRandomColorCategories.size()> colors;
    const auto* gmt = Core::Singleton<State::IGmtManager>::Get(); // before boot: no templates, only blend weights
    // The listing is kept in a named local because the views collected below refer to its keys
    // until the draws copy them.
    const auto listing =
        gmt != nullptr ? gmt->GetAll<G::AvatarCollectableProto>() : State::GmtList<G::AvatarCollectableProto>();
    for (const auto& [key, collectable] : listing)
    {
        if (const auto* part = PartOf(&collectable))
        {
            const auto at = std::find(kRandomPartTypes.begin(), kRandomPartTypes.end(), part->Type);
            if (at != kRandomPartTypes.end())
                parts[static_cast<std::size_t>(at - kRandomPartTypes.begin())].push_back(key);
        }
        else if (const auto* color = ColorOf(&collectable))
        {
            const auto at = std::find(kRandomColorCategories.begin(), kRandomColorCategories.end(), color->Category);
            if (at != kRandomColorCategories.end())
                colors[static_cast<std::size_t>(at - kRandomColorCategories.begin())].push_back(key);
        }
    }
    // A look names its collectables by their template ids, as the listing's keys are.
    const auto draw = [](const std::vector<std::string_view>& candidates, Engine::RandomSource& random)
    {
        // The upper bound of Range is exclusive: three candidates give an index from 0 to 2. The
        // list must not be empty, which both callers check first.
        return std::string(
            candidates[static_cast<std::size_t>(random.Range(0, static_cast<std::int32_t>(candidates.size())))]);
    };

    G::PlayerAvatar look;
    // One generator serves the parts, then the weights, then the colours. An extra draw in between
    // would shift the results that follow it.
    Engine::RandomSource random(SeedOf(randomSeed));
    for (const auto& candidates : parts)
        if (!candidates.empty())
            look.BodyPart.push_back(draw(candidates, random));
    look.BlendWeight.clear();
    for (std::int32_t shape = 0; shape < kBlendShapeCount; ++shape)
    {
        G::PlayerAvatar::Types::BlendWeight weight;
        weight.Index = shape;
        // The exclusive upper bound of 101 makes 100 percent reachable.
        weight.Percent = random.Range(0, 101);
        look.BlendWeight.push_back(weight);
    }
    look.MaterialColor.clear();
    for (std::size_t c = 0; c < colors.size(); ++c)
        if (!colors[c].empty())
        {
            G::PlayerAvatar::Types::MaterialColor color;
            // Stores the value of the category and not its position in the table;
            // AvatarInstance::ApplyColors uses this number as the slot to fill.
            color.Index = static_cast<std::int32_t>(kRandomColorCategories[c]);
            color.ColorRef = draw(colors[c], random);
            look.MaterialColor.push_back(std::move(color));
        }
    return look;
}

} // namespace Ruvadi::Avatar
