/*
 * Checks the helper functions that edit and question a player's look: which parts conflict, which
 * count as worn or owned, how a variant changes a look and how a random one is drawn from a seed.
 * Templates are registered per test under "AVCO_" ids, while an in-memory inventory and an
 * ownership table take the place of the player's data through swapped singletons. Collectables may
 * be named by short id or by template id, but a look stores template ids, so expectations on looks
 * are written with the prefix. The last group uses a helper object, because loading the map avatar
 * keeps state between calls and needs frames to finish.
 */
#include "avatar/api/AvatarHelper.h"

#include "AvatarTestKit.h"
#include "avatar/AvatarVariantData.h"
#include "avatar/RandomAvatarSource.h"
#include "avatar/api/IAvatarManager.h"
#include "avatar/tests/StubAvatarManager.h"
#include "protocol/core/MessageRef.h"
#include "protocol/inventory/InventoryRecordKeys.h"
#include "protocol/inventory/PlayerAvatarCollectable.msg.h"
#include "state/api/IInventoryManager.h"
#include "state/api/IRecordCursor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Avatar
{
namespace
{

using testing::ElementsAre;
using testing::ElementsAreArray;
using Type = Protos::Gmt::AvPartProto_Type;
using Category = Protos::Gmt::AvColorProto_Category;

// The helpers' warnings are read here too.
[[maybe_unused]] const Core::LogGroup& s_helpersLog = Core::LogGroup::Create("Helpers.Avatar", Core::LogLevel::Warning);
using Protos::Gmt::PlayerAvatar;
using Record = Protos::Inventory::PlayerAvatarCollectableProto;

// The player's avatar collectable records, in the order given.
class CollectableInventory final : public State::IInventoryManager
{
public:
    class Cursor final : public State::IRecordCursor
    {
    public:
        // Keeps a reference, so the record list must outlive the cursor.
        explicit Cursor(const std::vector<Record>& records) : m_records(records) {}
        // The position starts at the largest value of its type, and the first increment wraps it
        // to 0. MoveNext must therefore run before Current; on an empty list it compares 0 with 0
        // and ends at once.
        [[nodiscard]] Core::Result<bool> MoveNext() override { return ++m_at < m_records.size(); }
        [[nodiscard]] Protocol::MessageRef Current() const override { return Protocol::RefTo(m_records[m_at]); }
        void Reset() override { m_at = static_cast<std::size_t>(-1); }

    private:
        const std::vector<Record>& m_records;
        std::size_t m_at = static_cast<std::size_t>(-1);
    };

    // Takes the short id, and also an empty one, which a test uses to provoke a warning about a
    // record without a reference.
    void Own(const std::string& id)
    {
        Record record;
        record.RefAvcoId = id;
        Records.push_back(record);
    }
    // Finds nothing even for an owned record, so code under test sees the records only by
    // enumerating their kind.
    [[nodiscard]] std::optional<Protocol::MessageRef> FindRecord(std::int32_t, std::string_view) const override
    {
        return std::nullopt;
    }
    [[nodiscard]] std::unique_ptr<State::IRecordCursor> EnumerateKind(std::int32_t kind) const override
    {
        // Static because the cursor keeps a reference to the list it walks; a local empty list
        // would be gone before the first step.
        static const std::vector<Record> s_none;
        return std::make_unique<Cursor>(kind == Protos::Inventory::Type2Enum<Record>() ? Records : s_none);
    }
    [[nodiscard]] Core::Result<std::unique_ptr<State::IInventoryLocalChanges>>
    LocalChangeRecords(std::vector<Protos::Inventory::RuvadiInventoryItemProto>) override
    {
        return Core::Result<std::unique_ptr<State::IInventoryLocalChanges>>::Fail(Core::ErrorCode::InvalidInput,
                                                                                  "read only");
    }
    [[nodiscard]] std::int64_t LastTimestamp() const override { return 0; }

    std::vector<Record> Records;
};

// The avatar system as the helpers read it: its ownership table, and no models.
class OwnershipAvatars final : public Testing::StubAvatarManager
{
public:
    // Null while no table has been set, which is a different state from a table without entries.
    // Tests that need ownership call emplace on the table first.
    [[nodiscard]] const OwnershipTable* GetCollectableOwnershipData() const override
    {
        return Table ? &*Table : nullptr;
    }

    std::optional<OwnershipTable> Table;
};

class AvatarHelpers : public Testing::AvatarTest
{
protected:
    // A collectable "AVCO_" + id of the type whose part lists the addresses (one made-up address by default).
    void Part(const std::string& id, Type type, std::vector<std::string> addresses = {})
    {
        // The made-up address does not end in "Blank", so a part registered without addresses is
        // not taken for a remove asset, even when its id ends in "Empty".
        if (addresses.empty())
            addresses.push_back(id + "_Model");
        Collectable("AVCO_" + id, type, std::move(addresses));
    }
    // The part reference ties a colour to one part; left empty, the colour belongs to none. The
    // sort order decides the place in a query's result.
    void Color(const std::string& id, Category category, const std::string& forPart = {}, std::int32_t sortOrder = 0)
    {
        Protos::Gmt::AvatarCollectableProto collectable;
        Protos::Gmt::AvColorProto color;
        color.Category = category;
        color.RefAvcoForCollectable = forPart;
        collectable.SetColor(std::move(color));
        collectable.SortOrder = sortOrder;
        Add("AVCO_" + id, std::move(collectable));
    }
    // The template ids of short ids: what a look stores.
    static std::vector<std::string> TemplateIds(std::vector<std::string> ids)
    {
        for (std::string& id : ids)
            id = "AVCO_" + id;
        return ids;
    }
    // A look wearing the parts of the short ids, stored as a look from the server is, by template id.
    static PlayerAvatar Wearing(std::vector<std::string> parts)
    {
        PlayerAvatar look;
        look.BodyPart = TemplateIds(std::move(parts));
        return look;
    }

    CollectableInventory Inventory;
    OwnershipAvatars Avatars;
    Core::Singleton<State::IInventoryManager>::Restore m_inventorySwap =
        Core::Singleton<State::IInventoryManager>::Temp(Inventory);
    Core::Singleton<IAvatarManager>::Restore m_avatarsSwap = Core::Singleton<IAvatarManager>::Temp(Avatars);
};

// --- The conflict rule

struct ApplyCase
{
    const char* Name;
    // Parts are written as short ids throughout the table. The tests add the prefix where a look
    // or a template id is needed, so one row serves both forms.
    std::vector<std::string> Worn;
    std::string PartId;
    std::vector<std::string> Conflicts;
    std::vector<std::string> Expected;
    // False when no part was put on: for an unknown part, and for a remove asset that only takes
    // something off.
    bool CallbackRuns;
};

class ApplyingAPart : public AvatarHelpers, public testing::WithParamInterface<ApplyCase>
{
protected:
    // Sets up the three placeholder situations. "FaceHairEmpty" is owned and its address does not
    // end in "Blank", so it can be put on. "GogglesEmpty" is owned but is a remove asset.
    // "HairEmpty" is not owned, so hair has no placeholder to offer.
    void SetUp() override
    {
        Part("Mask", Type::MASK);
        Part("Beard", Type::FACEHAIR);
        Part("FaceHairEmpty", Type::FACEHAIR, {"FaceHairShaven"});
        Part("HairEmpty", Type::HAIR, {"HairBlank"});
        Part("HairBlank", Type::HAIR, {"HairBlank"});
        Part("Mohawk", Type::HAIR);
        Part("Braids", Type::HAIR);
        Part("Vest", Type::UPPER_BODY);
        Part("Goggles", Type::OPTICS);
        Part("GogglesEmpty", Type::OPTICS, {"OpticsBlank"});
        Inventory.Own("FaceHairEmpty");
        Inventory.Own("GogglesEmpty");
    }
};

TEST_P(ApplyingAPart, FollowsTheConflictRule)
{
    PlayerAvatar look = Wearing(GetParam().Worn);
    bool ran = false;
    // In the first row the look is Beard, Vest and the mask conflicts with the beard. The beard
    // goes, the owned face hair placeholder is appended, then the mask, which gives Vest,
    // FaceHairEmpty, Mask. The order is compared as well.
    AvatarHelper::ApplyPartToAvatar(GetParam().PartId, GetParam().Conflicts, look, [&] { ran = true; });
    EXPECT_THAT(look.BodyPart, ElementsAreArray(TemplateIds(GetParam().Expected)));
    EXPECT_EQ(ran, GetParam().CallbackRuns);
}

TEST_P(ApplyingAPart, GivesTheSameLookForATemplateId)
{
    PlayerAvatar look = Wearing(GetParam().Worn);
    // The part and its conflicts now carry the prefix and the result must not change. The callback
    // is null here, also in rows where one would be run, so it has to be optional.
    AvatarHelper::ApplyPartToAvatar("AVCO_" + GetParam().PartId, TemplateIds(GetParam().Conflicts), look, nullptr);
    EXPECT_THAT(look.BodyPart, ElementsAreArray(TemplateIds(GetParam().Expected)));
}

// The row with two hair parts shows that replacing by type removes each worn part of that type,
// not only the first. The unknown part leaves even its listed conflict in place, so nothing is
// taken off before the part has been found.
INSTANTIATE_TEST_SUITE_P(
    Cases, ApplyingAPart,
    testing::Values(
        ApplyCase{"MaskOverFaceHairAddsTheShowingPlaceholder",
                  {"Beard", "Vest"},
                  "Mask",
                  {"Beard"},
                  {"Vest", "FaceHairEmpty", "Mask"},
                  true},
        ApplyCase{"APlaceholderThatIsARemoveAssetIsNotAdded",
                  {"Goggles", "Vest"},
                  "Mask",
                  {"Goggles"},
                  {"Vest", "Mask"},
                  true},
        ApplyCase{"WithoutAPlaceholderTheConflictOnlyGoes", {"Mohawk"}, "Mask", {"Mohawk"}, {"Mask"}, true},
        ApplyCase{"ARemoveAssetOfHairOnlyTakesTheHairOff", {"Mohawk", "Vest"}, "HairBlank", {}, {"Vest"}, false},
        ApplyCase{"BothPartsOfTheNewPartsTypeGo", {"Mohawk", "Vest", "Braids"}, "Mohawk", {}, {"Vest", "Mohawk"}, true},
        ApplyCase{"AnUnknownPartChangesNothing", {"Vest"}, "Cape", {"Vest"}, {"Vest"}, false},
        ApplyCase{"AnUnknownConflictIsSkipped", {"Vest"}, "Mask", {"Cape"}, {"Vest", "Mask"}, true}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(AvatarHelpers, SettingAPartAppendsEvenTwiceAndRemovesOnlyTheFirstOccurrence)
{
    PlayerAvatar look = Wearing({"Vest"});
    int calls = 0;
    // Setting does not look for duplicates: Vest becomes Vest, Vest. Removing the absent Cap
    // changes nothing but still runs the callback, so there are two calls. The last removal takes
    // one Vest and leaves the other.
    AvatarHelper::SetPartOnAvatar("Vest", true, look, [&] { ++calls; });
    AvatarHelper::SetPartOnAvatar("Cap", false, look, [&] { ++calls; });
    AvatarHelper::SetPartOnAvatar("AVCO_Vest", false, look, nullptr);
    EXPECT_THAT(look.BodyPart, ElementsAre("AVCO_Vest"));
    EXPECT_EQ(calls, 2);
}

TEST_F(AvatarHelpers, BothFormsOfAnIdNameOneCollectable)
{
    EXPECT_EQ(AvatarHelper::ShortIdOf("AVCO_Vest"), "Vest");
    EXPECT_EQ(AvatarHelper::ShortIdOf("Vest"), "Vest");
    // The prefix includes the underscore, so this id counts as short already and is returned
    // whole.
    EXPECT_EQ(AvatarHelper::ShortIdOf("AVCOVest"), "AVCOVest");
    EXPECT_EQ(AvatarHelper::LookId("Vest"), "AVCO_Vest");
    EXPECT_EQ(AvatarHelper::LookId("AVCO_Vest"), "AVCO_Vest");
    // An empty id stays empty and does not become a bare prefix, so "no collectable" can still be
    // told from a real reference.
    EXPECT_EQ(AvatarHelper::LookId(""), "");

    Part("Vest", Type::UPPER_BODY);
    EXPECT_NE(AvatarHelper::GetPart("AVCO_Vest"), nullptr);
    // Compares pointers: both forms lead to the same part object, not to two equal ones.
    EXPECT_EQ(AvatarHelper::GetPart("AVCO_Vest"), AvatarHelper::GetPart("Vest"));
    const PlayerAvatar look = Wearing({"Vest"});
    EXPECT_TRUE(AvatarHelper::IsAvatarPartEquippedNoEmptyCheck(look, "Vest"));
    EXPECT_TRUE(AvatarHelper::IsAvatarCollectableEquipped(&look, "AVCO_Vest"));
    EXPECT_TRUE(AvatarHelper::IsTypeEquipped(look, Type::UPPER_BODY));
}

// --- Lookups

struct PartCheckCase
{
    const char* Name;
    std::vector<std::string> Addresses;
    Type PartType;
    bool Valid;
    // The text expected in the log; an empty one skips the log check for that row.
    const char* Logged;
};

class CheckingAPart : public AvatarHelpers, public testing::WithParamInterface<PartCheckCase>
{
};

TEST_P(CheckingAPart, IsValidOnlyWithAddressesAndAType)
{
    Protos::Gmt::AvPartProto part;
    // The part is filled in by hand and never registered, because the check works on the part
    // alone and uses the key just for its message.
    part.U3DBodyParts = GetParam().Addresses;
    part.Type = GetParam().PartType;
    EXPECT_EQ(AvatarHelper::IsValidPartProto("Key", &part), GetParam().Valid);
    if (*GetParam().Logged != '\0')
        EXPECT_EQ(Log.Containing(GetParam().Logged).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CheckingAPart,
    testing::Values(PartCheckCase{"Valid", {"Model"}, Type::HAIR, true, ""},
                    PartCheckCase{"NoAddress", {}, Type::HAIR, false, "Invalid part proto Key - a U3DBodyPart"},
                    PartCheckCase{"AnEmptyAddress", {"Model", ""}, Type::HAIR, false, "empty body part in the part"},
                    PartCheckCase{"TypeUnset", {"Model"}, Type::UNSET, false, "Invalid part proto Key - its Type"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(AvatarHelpers, ANullPartOrAMissingCollectableIsNoPart)
{
    EXPECT_FALSE(AvatarHelper::IsValidPartProto("Key", nullptr));
    EXPECT_EQ(AvatarHelper::GetPart("Cape"), nullptr);
    EXPECT_EQ(Log.Containing("Could not find collectable with id Cape").size(), 1u);
}

TEST_F(AvatarHelpers, ARemoveAssetsFirstAddressEndsWithBlank)
{
    Protos::Gmt::AvPartProto part;
    // Only the first address decides. "HairBlank" in second place does not count, and neither does
    // an address that is itself just a space or a list without any entry.
    for (const auto& [addresses, remove] : std::vector<std::pair<std::vector<std::string>, bool>>{
             {{"HairBlank"}, true}, {{"Hair", "HairBlank"}, false}, {{" "}, false}, {{}, false}})
    {
        part.U3DBodyParts = addresses;
        EXPECT_EQ(AvatarHelper::IsRemoveAsset(&part), remove) << testing::PrintToString(addresses);
    }
}

TEST_F(AvatarHelpers, ThePlaceholderIsTheFirstOwnedEmptyCollectableOfTheType)
{
    Part("HairEmpty", Type::HAIR);
    Part("Mohawk", Type::HAIR);
    Part("MaskEmpty", Type::MASK);
    // The owned records are walked in this order: Mohawk has the type but is no placeholder, the
    // empty reference is logged and passed over, MaskEmpty has the wrong type, and HairEmpty is
    // the answer. A type without an owned placeholder gives no value.
    Inventory.Own("Mohawk");
    Inventory.Own("");
    Inventory.Own("MaskEmpty");
    Inventory.Own("HairEmpty");
    EXPECT_EQ(AvatarHelper::GetRemoveProtoId(Type::HAIR), "HairEmpty");
    EXPECT_EQ(AvatarHelper::GetRemoveProtoId(Type::BOOTS), std::nullopt);
    EXPECT_FALSE(Log.Containing("Empty player collectable proto reference.").empty());
}

// --- What a look wears

TEST_F(AvatarHelpers, APlaceholderIsWornWhileNothingOfItsTypeIs)
{
    Part("MaskEmpty", Type::MASK);
    Part("Mask", Type::MASK);
    Part("Vest", Type::UPPER_BODY);
    PlayerAvatar look = Wearing({"Vest"});
    // The placeholder is not in the look at all. It counts as worn because no mask is; as soon as
    // a real mask is added the answer flips, although nothing about the placeholder itself
    // changed.
    EXPECT_TRUE(AvatarHelper::IsAvatarCollectableEquipped(&look, "MaskEmpty"));
    look.BodyPart.push_back("Mask");
    EXPECT_FALSE(AvatarHelper::IsAvatarCollectableEquipped(&look, "MaskEmpty"));
    EXPECT_TRUE(AvatarHelper::IsAvatarCollectableEquipped(&look, "Mask"));
    EXPECT_FALSE(AvatarHelper::IsAvatarCollectableEquipped(nullptr, "Mask"));
}

TEST_F(AvatarHelpers, AColourIsWornThroughAMaterialOrACollectableColour)
{
    // This test registers no template for either colour, so the match has to come from the
    // references in the look. A colour can sit in two separate lists, and each one is tried.
    PlayerAvatar look;
    EXPECT_FALSE(AvatarHelper::IsAvatarCollectableEquipped(&look, "Crimson"));
    PlayerAvatar::Types::MaterialColor material;
    material.ColorRef = "Crimson";
    look.MaterialColor.push_back(material);
    EXPECT_TRUE(AvatarHelper::IsAvatarCollectableEquipped(&look, "Crimson"));
    PlayerAvatar::Types::CollectableColor tint;
    tint.CollectableRef = "Vest";
    tint.ColorRef = "Teal";
    look.CollectableColor.push_back(tint);
    EXPECT_TRUE(AvatarHelper::IsAvatarCollectableEquipped(&look, "Teal"));
}

TEST_F(AvatarHelpers, WeaponTypesAreWornThroughTheirReferences)
{
    PlayerAvatar look;
    EXPECT_FALSE(AvatarHelper::IsTypeEquipped(look, Type::MELEE_WEAPON));
    // Weapons are kept in reference fields of their own and not among the body parts. Filling the
    // melee field must not make the ranged type count as worn.
    look.RefAvMeleeWeapon = "Baton";
    EXPECT_TRUE(AvatarHelper::IsTypeEquipped(look, Type::MELEE_WEAPON));
    EXPECT_FALSE(AvatarHelper::IsTypeEquipped(look, Type::RANGED_WEAPON));
    EXPECT_TRUE(AvatarHelper::IsAvatarCollectableEquipped(&look, "Baton"));
}

// --- Ownership queries

TEST_F(AvatarHelpers, AnOwnedQueryKeepsOwnedAndUnmarkedEntriesSortedBySortOrder)
{
    // Sort orders 9 and 1 are the reverse of the order of registration, so the result can only be
    // right if it was sorted.
    Color("Late", Category::SKIN, {}, 9);
    Color("Early", Category::SKIN, {}, 1);
    Color("ForSale", Category::SKIN);
    Color("Secret", Category::SKIN);
    Color("Barred", Category::SKIN);
    Color("Hazel", Category::EYE);
    const auto& gmt = Core::Singleton<State::IGmtManager>::Require();
    // Pairs an id with an ownership state and its template. The template pointer is needed because
    // the query filters by category and sorts by the template's sort order.
    auto entry = [&](const std::string& id, AvatarCollectableOwnership ownership)
    {
        return AvatarCollectableOwnershipData{id, ownership, gmt.TryGet<Protos::Gmt::AvatarCollectableProto>(id)};
    };
    Avatars.Table.emplace();
    for (const auto& data :
         {entry("Late", AvatarCollectableOwnership::Owned), entry("Early", AvatarCollectableOwnership::None),
          entry("ForSale", AvatarCollectableOwnership::Available), entry("Secret", AvatarCollectableOwnership::Hidden),
          entry("Barred", AvatarCollectableOwnership::Locked), entry("Hazel", AvatarCollectableOwnership::Owned)})
        Avatars.Table->emplace(data.ProtoId, data);

    // The list starts with a leftover entry to show that the query empties it before filling it.
    std::vector<AvatarCollectableOwnershipData> found{entry("Stale", AvatarCollectableOwnership::Owned)};
    AvatarHelper::CollectableQueryNonAlloc(found, AvatarHelper::QueryForColorInCategory(Category::SKIN),
                                           AvatarCollectableOwnership::Owned);
    std::vector<std::string> ids;
    for (const auto& data : found)
        ids.push_back(data.ProtoId);
    // ForSale, Secret and Barred drop out by their ownership state and Hazel by its category.
    // Early has the state None and still passes, so asking for owned entries also lists the
    // unmarked ones.
    EXPECT_THAT(ids, ElementsAre("Early", "Late"));
}

TEST_F(AvatarHelpers, WithoutAnOwnershipTableAQueryListsNothing)
{
    // Two default entries stand in for an earlier result. They have to go even though there is no
    // table to read, or the caller would take them for a fresh answer.
    std::vector<AvatarCollectableOwnershipData> found(2);
    AvatarHelper::CollectableQueryNonAlloc(found, AvatarHelper::QueryForPart({Type::HAIR}),
                                           AvatarCollectableOwnership::Owned);
    EXPECT_TRUE(found.empty());
}

TEST_F(AvatarHelpers, OwningAPartOfEachTypeIsAskedAgainOnEveryCall)
{
    Part("Mohawk", Type::HAIR);
    Part("Vest", Type::UPPER_BODY);
    const auto& gmt = Core::Singleton<State::IGmtManager>::Require();
    Avatars.Table.emplace();
    Avatars.Table->emplace("Mohawk",
                           AvatarCollectableOwnershipData{"Mohawk", AvatarCollectableOwnership::Owned,
                                                          gmt.TryGet<Protos::Gmt::AvatarCollectableProto>("Mohawk")});
    // The list is shared with the returned function, which fills it again on each call. The test
    // keeps its own handle to see what the last call found.
    auto list = std::make_shared<std::vector<AvatarCollectableOwnershipData>>();
    const auto ownsBoth = AvatarHelper::PlayerOwnsPartFromEachType(list, {Type::HAIR, Type::UPPER_BODY});
    EXPECT_FALSE(ownsBoth());
    EXPECT_EQ(list->size(), 1u);
    Avatars.Table->emplace("Vest",
                           AvatarCollectableOwnershipData{"Vest", AvatarCollectableOwnership::Owned,
                                                          gmt.TryGet<Protos::Gmt::AvatarCollectableProto>("Vest")});
    // The function was made before the vest was in the table. Its answer changes from false to
    // true because the table is read at call time and not captured at creation.
    EXPECT_TRUE(ownsBoth());
    // With no types asked for, there is none that could be missing, so the answer is true.
    EXPECT_TRUE(AvatarHelper::PlayerOwnsPartFromEachType(list, {})());
}

TEST_F(AvatarHelpers, ColoursOfAPartNeedItsIdAndThePartCategory)
{
    // Both colours refer to Vest and differ only in category, so the part id alone is not enough
    // for a match. An empty part id matches nothing.
    Color("VestRed", Category::PART, "Vest");
    Color("SkinRed", Category::SKIN, "Vest");
    const auto& gmt = Core::Singleton<State::IGmtManager>::Require();
    const AvatarCollectableOwnershipData vestRed{"VestRed", AvatarCollectableOwnership::Owned,
                                                 gmt.TryGet<Protos::Gmt::AvatarCollectableProto>("VestRed")};
    const AvatarCollectableOwnershipData skinRed{"SkinRed", AvatarCollectableOwnership::Owned,
                                                 gmt.TryGet<Protos::Gmt::AvatarCollectableProto>("SkinRed")};
    EXPECT_TRUE(AvatarHelper::QueryForColorsOfPart("Vest")(vestRed));
    EXPECT_FALSE(AvatarHelper::QueryForColorsOfPart("Vest")(skinRed));
    EXPECT_FALSE(AvatarHelper::QueryForColorsOfPart("")(vestRed));
}

// --- Variants

TEST_F(AvatarHelpers, ANullVariantChangesNothingAndLogsNothing)
{
    // Turns true if the variant's template is looked up. The null reference must be recognised
    // before that, otherwise a look without a variant would log a missing template.
    bool asked = false;
    AvatarVariantData variant(
        std::string(AvatarHelper::kNullVariantRef),
        [&](const std::string&) -> std::shared_ptr<const Protos::Gmt::PlayerAvatarVariantProto>
        {
            asked = true;
            return nullptr;
        },
        [](const std::string&) { return std::shared_ptr<const Protos::Gmt::AvPartProto>(); });
    PlayerAvatar look = Wearing({"Vest"});
    AvatarHelper::SetAsVariant(look, variant);
    EXPECT_THAT(look.BodyPart, ElementsAre("AVCO_Vest"));
    EXPECT_FALSE(asked);
    EXPECT_TRUE(Log.Lines.empty());
}

TEST_F(AvatarHelpers, AVariantReplacesThePartOfEachTypeOrAddsIt)
{
    // Builds a part that has a type and an address, as a valid part needs both.
    auto part = [](Type type)
    {
        auto made = std::make_shared<Protos::Gmt::AvPartProto>();
        made->Type = type;
        made->U3DBodyParts = {"Model"};
        return std::shared_ptr<const Protos::Gmt::AvPartProto>(made);
    };
    const std::map<std::string, std::shared_ptr<const Protos::Gmt::AvPartProto>> parts = {
        {"Vest", part(Type::UPPER_BODY)},
        {"Coat", part(Type::UPPER_BODY)},
        {"Cap", part(Type::HAIR)},
        {"Boots", part(Type::BOOTS)}};
    auto variantProto = std::make_shared<Protos::Gmt::PlayerAvatarVariantProto>();
    // "Unknown" stands between two good ids, so the test also shows that a part that cannot be
    // found is skipped and the ones after it are still applied.
    variantProto->RefAvcoReplacementCollectableParts = {"Coat", "Unknown", "Boots"};
    AvatarVariantData variant(
        "Winter",
        [&](const std::string& id)
        { return id == "Winter" ? variantProto : std::shared_ptr<Protos::Gmt::PlayerAvatarVariantProto>(); },
        [&](const std::string& id)
        {
            // The map is keyed by short id while a look stores template ids, so the prefix is
            // taken off and both forms are found.
            const auto found = parts.find(std::string(AvatarHelper::ShortIdOf(id)));
            return found != parts.end() ? found->second : nullptr;
        });
    PlayerAvatar look = Wearing({"Cap", "Vest"});
    AvatarHelper::SetAsVariant(look, variant);
    // Coat has the same type as Vest and takes its place at index 1, so Cap keeps index 0. No
    // boots were worn, so Boots is appended at the end.
    EXPECT_THAT(look.BodyPart, ElementsAre("AVCO_Cap", "AVCO_Coat", "AVCO_Boots"));

    // An unknown variant and one without lookup functions both leave the look as it was; neither
    // may strip parts or call an empty function.
    AvatarVariantData missing("Summer", variant.GetPlayerAvatarVariantProtoFunc, variant.GetAvatarPartProtoFunc);
    AvatarHelper::SetAsVariant(look, missing);
    AvatarHelper::SetAsVariant(look, AvatarVariantData("Winter", nullptr, nullptr));
    EXPECT_THAT(look.BodyPart, ElementsAre("AVCO_Cap", "AVCO_Coat", "AVCO_Boots"));
}

// --- Random looks

TEST_F(AvatarHelpers, ARandomLookIsTheSameForOneSeedAndDrawsFromEveryListing)
{
    for (const char* id : {"Mohawk", "Braids", "Buzz"})
        Part(id, Type::HAIR);
    for (const char* id : {"Vest", "Coat"})
        Part(id, Type::UPPER_BODY);
    // Hand and outerwear parts are registered although no random look should wear them. The
    // expected count of two body parts proves that they are left out.
    Part("Glove", Type::HAND);
    Part("Jacket", Type::OUTERWEAR);
    for (const char* id : {"Pale", "Tan", "Umber"})
        Color(id, Category::SKIN);
    Color("Hazel", Category::EYE);

    const PlayerAvatar first = AvatarHelper::RandomizeAvatar("seed-1");
    EXPECT_EQ(first, AvatarHelper::RandomizeAvatar("seed-1"));
    ASSERT_EQ(first.BodyPart.size(), 2u);
    // A random look names its collectables by template id, as a look from the server does.
    EXPECT_THAT(TemplateIds({"Mohawk", "Braids", "Buzz"}), testing::Contains(first.BodyPart[1]));
    EXPECT_THAT(TemplateIds({"Vest", "Coat"}), testing::Contains(first.BodyPart[0]));
    ASSERT_EQ(first.BlendWeight.size(), 15u);
    for (std::size_t i = 0; i < first.BlendWeight.size(); ++i)
    {
        // The index repeats the position in the list, and both 0 and 100 are allowed percentages.
        EXPECT_EQ(first.BlendWeight[i].Index, static_cast<std::int32_t>(i));
        EXPECT_GE(first.BlendWeight[i].Percent, 0);
        EXPECT_LE(first.BlendWeight[i].Percent, 100);
    }
    ASSERT_EQ(first.MaterialColor.size(), 2u);
    // The colour's index is its category number, with skin before eyes. Hazel is the only eye
    // colour, so its reference can be compared exactly.
    EXPECT_EQ(first.MaterialColor[0].Index, static_cast<std::int32_t>(Category::SKIN));
    EXPECT_EQ(first.MaterialColor[1].ColorRef, "AVCO_Hazel");

    // Over many seeds every candidate turns up and the draws differ.
    std::set<std::string> hair;
    std::set<std::string> skins;
    // If the three candidates are equally likely, the chance that 60 looks miss a given one is
    // (2/3)^60, less than one in ten billion. The seed texts are fixed, so the outcome does not
    // vary between runs.
    for (int seed = 0; seed < 60; ++seed)
    {
        const PlayerAvatar look = AvatarHelper::RandomizeAvatar("seed-" + std::to_string(seed));
        hair.insert(look.BodyPart[1]);
        skins.insert(look.MaterialColor[0].ColorRef);
    }
    EXPECT_EQ(hair, (std::set<std::string>{"AVCO_Braids", "AVCO_Buzz", "AVCO_Mohawk"}));
    EXPECT_EQ(skins, (std::set<std::string>{"AVCO_Pale", "AVCO_Tan", "AVCO_Umber"}));
}

TEST_F(AvatarHelpers, WithoutTemplatesARandomLookCarriesOnlyItsBlendWeights)
{
    // An empty seed text is accepted like any other. Parts and colours need templates to choose
    // from, while the 15 blend weights do not.
    const PlayerAvatar look = AvatarHelper::RandomizeAvatar("");
    EXPECT_TRUE(look.BodyPart.empty());
    EXPECT_TRUE(look.MaterialColor.empty());
    EXPECT_EQ(look.BlendWeight.size(), 15u);
}

TEST_F(AvatarHelpers, TheBotsSourceDrawsALookPerSeedText)
{
    for (const char* id : {"Mohawk", "Braids", "Buzz", "Crop"})
        Part(id, Type::HAIR);
    int next = 0;
    // Yields bot-0, bot-1, bot-0 and so on, so the source asks for a new seed text on each draw.
    // The third look must equal the first, because nothing but the seed text and the templates
    // decides the result.
    const RandomAvatarSource fixed([&] { return "bot-" + std::to_string(next++ % 2); });
    const auto first = fixed.RandomizeAvatar();
    const auto second = fixed.RandomizeAvatar();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(*first, AvatarHelper::RandomizeAvatar("bot-0"));
    EXPECT_EQ(*second, AvatarHelper::RandomizeAvatar("bot-1"));
    EXPECT_EQ(*fixed.RandomizeAvatar(), *first);
    // A source made without a function picks its own seeds, so only what holds for any seed is
    // checked: hair is the one type registered, which leaves one body part.
    EXPECT_EQ(RandomAvatarSource().RandomizeAvatar()->BodyPart.size(), 1u);
}

// --- Conflicting parts

TEST_F(AvatarHelpers, TheConflictQueryFailsWithoutAnAvatarOfTheFeature)
{
    Part("Mask", Type::MASK);
    // The leftover entry shows that a failed query does not touch the list, unlike the ownership
    // query, which empties it first.
    auto conflicts = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"Stale"});
    const auto query = AvatarHelper::GetConflictingPartsNonAlloc("Mask", conflicts, State::FeatureState::Map);
    // No frame has been run, so the failure is known as soon as the query returns.
    ASSERT_TRUE(query.IsDone());
    EXPECT_EQ(query.Status(), Engine::AsyncOperationStatus::Failed);
    EXPECT_THAT(*conflicts, ElementsAre("Stale"));
    EXPECT_EQ(Log.Containing("No avatar instances exist for the Map feature.").size(), 1u);
}

// --- The map avatar template

class MapAvatarTemplate : public AvatarHelpers
{
protected:
    // A separate step and not part of the setup, so that a test can make a request before the
    // template exists and register it later.
    void Hold()
    {
        Runtime().Content().Register(
            AvatarHelper::kMapAvatarAddress,
            std::make_shared<Engine::ObjectTemplate>(AvatarHelper::kMapAvatarAddress,
                                                     [](Engine::Runtime& runtime) -> Engine::GameObject&
                                                     { return runtime.CreateObject("MapAvatar"); }));
    }

    // An object is needed here because the template, the loading state and the waiting callbacks
    // must last from one request to the next.
    AvatarHelper Helper;
};

TEST_F(MapAvatarTemplate, EveryRequestMadeWhileLoadingIsAnswered)
{
    Hold();
    int answered = 0;
    Helper.LoadMapAvatar([&] { ++answered; });
    // Made while the first load is still under way. Its callback has to be queued with the first
    // one; if it were dropped, that caller would wait forever.
    Helper.LoadMapAvatar([&] { ++answered; });
    EXPECT_EQ(Helper.GetMapAvatarTemplate(), nullptr);
    // The load finishes while frames run, which is why the template is still null just before.
    Frame();
    Frame();
    EXPECT_EQ(answered, 2);
    ASSERT_NE(Helper.GetMapAvatarTemplate(), nullptr);
    Helper.LoadMapAvatar([&] { ++answered; }); // loaded: answered at once
    EXPECT_EQ(answered, 3);
}

TEST_F(MapAvatarTemplate, AFailedLoadIsTriedAgainOnTheNextRequest)
{
    int answered = 0;
    Helper.LoadMapAvatar([&] { ++answered; });
    Frame();
    Frame();
    // A failed load does not run the callback, so a caller cannot take the call for success.
    EXPECT_EQ(answered, 0);
    // The loading state must be cleared after a failure. If it stayed set, the next request would
    // only wait for a load that is already over.
    EXPECT_FALSE(Helper.IsLoadingMapAvatarTemplate());
    Hold();
    Helper.LoadMapAvatar([&] { ++answered; });
    Frame();
    Frame();
    // One answer, not two: the request that failed was dropped and is not answered by the later
    // success.
    EXPECT_EQ(answered, 1);
    EXPECT_NE(Helper.GetMapAvatarTemplate(), nullptr);
    // Releasing also forgets the template, so the getter gives null again and not a pointer to a
    // released asset.
    Helper.ReleaseMapAvatarAsset();
    EXPECT_EQ(Helper.GetMapAvatarTemplate(), nullptr);
}

} // namespace
} // namespace Ruvadi::Avatar
