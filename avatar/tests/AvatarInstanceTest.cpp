/*
 * Exercises an avatar instance from its first look through updates, failure, destruction and the
 * hand-over to a bake, against content made in memory. A fixture registers collectables and part
 * templates, then each test prepares an avatar and compares its sets, base body triangles, logs
 * and load counts. Loads finish at once unless a test turns immediate content off; then they wait
 * until the test completes them, which exposes the states in between. Destruction is followed by a
 * frame before its effects are checked. The content, the log and the last initialisation error are
 * shared state within one test.
 */
#include "avatar/OptionalAccessory.h"
#include "avatar/Part.h"
#include "avatar/PartSet.h"
#include "avatar/api/IAvatarManager.h"
#include "avatar/tests/AvatarTestKit.h"
#include "engine/LiveCount.h"
#include "engine/tween/Animator.h"

#include <gtest/gtest.h>

namespace Ruvadi::Avatar::Testing
{
namespace
{

using Type = Protos::Gmt::AvPartProto_Type;
using Preference = Protos::Gmt::PlayerAvatar_WeaponDisplayPreference;
using Protos::Gmt::PlayerAvatar;

// The weapons and the preference can be left out, so a test about body parts names only those; the
// strings and the list are taken by value and moved into the look.
PlayerAvatar Look(std::vector<std::string> parts, std::string melee = {}, std::string ranged = {},
                  Preference preference = Preference::NONE)
{
    PlayerAvatar look;
    look.BodyPart = std::move(parts);
    look.RefAvMeleeWeapon = std::move(melee);
    look.RefAvRangedWeapon = std::move(ranged);
    look.WeaponDisplayPreference = preference;
    return look;
}

// The avatar manager as far as the weapon rules read it: its configuration template.
class ConfigOnlyManager final : public IAvatarManager
{
public:
    std::shared_ptr<IAvatarInstance> CreateInstance(Engine::Transform*, const std::string&, AvatarBuildInfo) override
    {
        return nullptr;
    }
    std::vector<std::shared_ptr<IAvatarInstance>> GetAvatarInstances(const std::string&,
                                                                     State::FeatureState) const override
    {
        return {};
    }
    std::optional<PlayerAvatar> GetPlayerAvatar() const override { return std::nullopt; }
    Engine::AsyncOperation InitInstanceAsync(const std::shared_ptr<IAvatarInstance>&, const PlayerAvatar&,
                                             std::optional<int>) override
    {
        return {};
    }
    Engine::AsyncOperation UpdateAvatarInstance(const std::string&, const PlayerAvatar&) override { return {}; }
    // Hands out the address of the member, not a copy, so entries a test adds after installing the
    // manager are still seen.
    const Protos::Gmt::AvatarConfigValuesProto* ConfigValues() const override { return &Config; }

    // Public because the weapon test fills it directly; the pointer from ConfigValues is good only
    // while this manager lives.
    Protos::Gmt::AvatarConfigValuesProto Config;
};

// GoogleTest builds a new fixture for each test, so a test may change templates, failing addresses
// or the loading mode without affecting the next. Looks name collectable ids such as AVCO_Vest,
// and each collectable lists the part addresses to load, such as Vest. Keep the two kinds of name
// apart when adding content.
class AvatarInstanceTest : public AvatarTest
{
protected:
    AvatarInstanceTest()
    {
        Collectable("AVCO_Vest", Type::UPPER_BODY, {"Vest"});
        Collectable("AVCO_Belt", Type::LOWER_BODY, {"Belt"});
        Collectable("AVCO_Cap", Type::HEAD, {"Cap"});
        Collectable("AVCO_Sword", Type::MELEE_WEAPON, {"Sword"});
        Collectable("AVCO_Axe", Type::MELEE_WEAPON, {"Axe"});
        Collectable("AVCO_Bow", Type::RANGED_WEAPON, {"Bow"});
        Collectable("AVCO_Broken", Type::BOOTS, {"Broken"});
        // Together vest and belt give the triangle numbers used below: on the base body's six
        // triangles the torso region hides 1 and 2, the waist region hides 4.
        PartTemplate("Vest", Type::UPPER_BODY).Regions = {
            RegionData{BodyRegion::Torso, {{true}}, false, RegionData::Side::Both}};
        PartTemplate("Belt", Type::LOWER_BODY).Regions = {
            RegionData{BodyRegion::Waist, {{true}}, false, RegionData::Side::Both}};
        // The cap and the weapons hang on an attach point and get no regions here, so wearing them
        // is not meant to hide the base body.
        PartTemplate("Cap", Type::HEAD, Avatar::Mesh::AttachPoint::Prop_R_Hand);
        PartTemplate("Sword", Type::MELEE_WEAPON, Avatar::Mesh::AttachPoint::Prop_R_Hand);
        PartTemplate("Axe", Type::MELEE_WEAPON, Avatar::Mesh::AttachPoint::Prop_R_Hand);
        PartTemplate("Bow", Type::RANGED_WEAPON, Avatar::Mesh::AttachPoint::Prop_R_Hand);
        // Broken has a collectable but no template, and its address is marked as failing, so a
        // look can name it and reach the load before anything goes wrong.
        Content.Failing.insert("Broken");
    }

    // A prepared avatar (first look applied at once when the content is immediate).
    AvatarInstance& Init(const PlayerAvatar& look, AvatarBuildInfo info = {})
    {
        AvatarInstance& avatar = NewAvatar(std::move(info));
        // The callback stores the outcome in the fixture, so a second Init in the same test
        // overwrites the first result. With deferred content the old value stays until the run
        // ends.
        avatar.InitAsync(look, "").OnCompleted([this](const Engine::AsyncOperation& done)
                                               { InitError = done.Error(); });
        return avatar;
    }
    // Returns the ids in the order of the sets; weapons are held apart from these sets and do not
    // appear.
    static std::vector<std::string> Ids(const AvatarInstance& avatar)
    {
        std::vector<std::string> ids;
        for (const auto& set : avatar.PartSets())
            ids.push_back(set->Id());
        return ids;
    }
    // The base body's visible triangles per sub-mesh.
    static std::vector<std::vector<int>> BaseShows(const AvatarInstance& avatar)
    {
        // Needs an avatar that has a base mesh part with at least one renderer and two sub-meshes;
        // nothing here checks for that.
        const Part* base = avatar.BaseMeshPart();
        const Engine::Mesh& mesh = *base->Renderers()[0].meshInstance;
        // Triangles are numbered through the whole mesh, not per sub-mesh, so an uncovered body
        // reads {0, 1, 2} and {3, 4, 5}.
        return {KeptTriangles(mesh, 0), KeptTriangles(mesh, 1)};
    }

    // Starts with a text that is no success value, so a callback that never ran cannot pass for a
    // run without error.
    std::string InitError = "not completed";
};

// Checks that looks arriving during a run are not queued one by one: a newer look replaces the
// waiting one, and the callers of both are answered by the run that applies the newest.
TEST_F(AvatarInstanceTest, ThreeLooksInQuickSuccessionApplyTheFirstAndTheLast)
{
    // Must come before Init; with immediate content the vest would already be applied and the
    // later looks would have no run to wait behind.
    Content.Immediate = false;
    AvatarInstance& avatar = Init(Look({"AVCO_Vest"}));
    EXPECT_TRUE(avatar.IsUpdating());
    std::vector<std::string> errors;
    int completed = 0;
    auto watch = [&](const Engine::AsyncOperation& done)
    {
        ++completed;
        errors.push_back(done.Error());
    };
    avatar.UpdateAvatar(Look({"AVCO_Belt"})).OnCompleted(watch);
    avatar.UpdateAvatar(Look({"AVCO_Cap"})).OnCompleted(watch);
    EXPECT_EQ(Content.Pending(), 1U); // never two updates at once
    Content.CompleteAll();            // the first look's vest is made; the newest look starts at once
    // The vest is still built although newer looks are waiting: a run that has started is
    // finished, not abandoned.
    EXPECT_EQ(Content.Objects["Vest"].Get()->GetComponent<TestAssembler>()->Made, 1);
    // Neither later caller is answered when the first look ends; both wait for the cap.
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(Content.Requested.back(), std::vector<std::string>{"Cap"}); // the belt was skipped
    Content.CompleteAll();
    EXPECT_EQ(Ids(avatar), std::vector<std::string>{"AVCO_Cap"});
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(InitError, "");
    EXPECT_EQ(errors, (std::vector<std::string>{"", ""}));
    EXPECT_FALSE(avatar.IsUpdating());
    EXPECT_EQ(Content.MostLoading, 1);
    // Three looks cause two requests, one for the vest and one for the cap.
    EXPECT_EQ(Content.Requested.size(), 2U);
    EXPECT_EQ(Content.Held, 1); // the vest's list went with its set
}

TEST_F(AvatarInstanceTest, EqualLookLoadsNothingButAppliesColoursAgain)
{
    Colour("AVCO_Skin", 0x00336699);
    AvatarInstance& avatar = Init(Look({"AVCO_Vest", "AVCO_Belt"}));
    ASSERT_EQ(InitError, "");
    PartSet* vest = avatar.PartSets().at(0).get();
    // Taken after the first look, so the later comparison shows whether the second look loaded
    // anything.
    const std::size_t loads = Content.Requested.size();
    PlayerAvatar again = Look({"AVCO_Vest", "AVCO_Belt"});
    Protos::Gmt::PlayerAvatar_MaterialColor skin;
    // The look now differs only in its colour entry; its parts are equal, which is what lets the
    // sets stay.
    skin.Index = 7;
    skin.ColorRef = "AVCO_Skin";
    again.MaterialColor = {skin};
    avatar.UpdateAvatar(again);
    EXPECT_EQ(Content.Requested.size(), loads);
    // The same pointer proves that the set was kept, not rebuilt with the same id.
    EXPECT_EQ(avatar.PartSets().at(0).get(), vest);
    const Part* base = avatar.BaseMeshPart();
    // The colour value is read as red, green, blue from its low three bytes: 0x33, 0x66 and 0x99
    // are 51, 102 and 153, divided by 255 they give 0.2, 0.4 and 0.6. Alpha is expected to be 1
    // although the top byte is 0.
    EXPECT_EQ(base->Renderers()[0].MaterialInstances[0]->GetColor("_Color"),
              (Engine::Color{0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 1.0f}));
    EXPECT_EQ(BaseShows(avatar), (std::vector<std::vector<int>>{{0}, {3, 5}})); // torso and waist still hidden
}

// Puts a failing address, an id with no collectable and an empty id around one good part. None of
// them may fail the run or leave a set behind.
TEST_F(AvatarInstanceTest, FailedPartLeavesTheOthersAndNoEmptySet)
{
    AvatarInstance& avatar = Init(Look({"AVCO_Broken", "AVCO_Vest", "AVCO_Unknown", ""}));
    EXPECT_EQ(InitError, "");
    EXPECT_EQ(Ids(avatar), std::vector<std::string>{"AVCO_Vest"});
    // Only the vest's list is still held, so the failed load keeps nothing alive.
    EXPECT_EQ(Content.Held, 1);
    EXPECT_EQ(Log.Containing("Cannot load part becuase Id is null or empty.").size(), 1U);
}

TEST_F(AvatarInstanceTest, RegionsHideTheBaseBodyBySide)
{
    struct Case
    {
        RegionData::Side side;
        bool defaultEnabled;
        std::vector<std::vector<int>> shown;
    };
    // With the region's default off, Left hides triangle 1, Right hides 2 and Both hides the two
    // together. With the default on, the same region hides nothing. The second sub-mesh stays
    // whole in every case.
    const Case cases[] = {
        {RegionData::Side::Both, false, {{0}, {3, 4, 5}}},
        {RegionData::Side::Left, false, {{0, 2}, {3, 4, 5}}},
        {RegionData::Side::Right, false, {{0, 1}, {3, 4, 5}}},
        {RegionData::Side::Both, true, {{0, 1, 2}, {3, 4, 5}}},
    };
    for (const Case& c : cases)
    {
        // The Vest from the constructor or the previous case is dropped first, so its regions
        // cannot carry over into this case.
        Content.Objects.erase("Vest");
        PartTemplate("Vest", Type::UPPER_BODY).Regions = {
            RegionData{BodyRegion::Torso, {{true}}, c.defaultEnabled, c.side}};
        AvatarInstance& avatar = Init(Look({"AVCO_Vest"}));
        EXPECT_EQ(BaseShows(avatar), c.shown) << static_cast<int>(c.side);
        avatar.UpdateAvatar(Look({}));
        EXPECT_EQ(BaseShows(avatar), (std::vector<std::vector<int>>{{0, 1, 2}, {3, 4, 5}})); // each sub-mesh back
        // The avatar is removed and a frame is run before the next case, so each case starts
        // without the previous avatar.
        Runtime().Destroy(avatar.Owner());
        Frame();
    }
}

// The coat covers the torso, which would hide triangles 1 and 2, but its own mask names 0 and 5.
// The expected result keeps 1 and 2 and loses 0 and 5, so the custom mask replaces the region's
// mask and is not added to it.
TEST_F(AvatarInstanceTest, CustomDefaultMaskHidesExactlyItself)
{
    auto& coat = PartTemplate("Coat", Type::OUTERWEAR);
    coat.Regions = {RegionData{BodyRegion::Torso, {{true}}, false, RegionData::Side::Both}};
    coat.CustomDefaultMeshMask = std::make_shared<AvatarPartMeshMask>("CoatMask");
    coat.CustomDefaultMeshMask->SetMaskData(Mask(6, {0, 5}));
    Collectable("AVCO_Coat", Type::OUTERWEAR, {"Coat"});
    AvatarInstance& avatar = Init(Look({"AVCO_Coat"}));
    EXPECT_EQ(BaseShows(avatar), (std::vector<std::vector<int>>{{1, 2}, {3, 4}}));
}

// Works on the base part directly, in the order reset, gather, apply. Gathering alone only fills
// the list; the mesh is compared after applying.
TEST_F(AvatarInstanceTest, APartGathersEachMaskArrayOnceAndHidesTheirUnionUntilReset)
{
    AvatarInstance& avatar = Init(Look({}));
    Part* base = avatar.BaseMeshPart();
    ASSERT_NE(base, nullptr);
    const MaskDataHandle front = Mask(6, {0});
    // Masks are told apart by the array they refer to, not by content, so this one counts as a
    // further entry although it hides the same triangle.
    const MaskDataHandle frontAgain = Mask(6, {0}); // equal, but another array
    const MaskDataHandle back = Mask(6, {4});
    // Clears whatever the first look may have gathered, so the counts below start from zero.
    base->ResetMeshMasks();
    base->AddMeshMask(front);
    base->AddMeshMask(front);
    EXPECT_EQ(base->MeshMasksToApply().size(), 1U) << "the same array is gathered once";
    base->AddMeshMask(frontAgain);
    base->AddMeshMask(back);
    // Three entries from four calls: front once, its equal twin, and back. The twin does not
    // change the union, which is triangles 0 and 4.
    EXPECT_EQ(base->MeshMasksToApply().size(), 3U);
    base->ApplyMeshMasks();
    // Triangle 4 lies in the second sub-mesh (it starts at index 9): each sub-mesh loses only its own.
    EXPECT_EQ(BaseShows(avatar), (std::vector<std::vector<int>>{{1, 2}, {3, 5}}));
    // Resetting both empties the list and gives the hidden triangles back, with no further apply.
    base->ResetMeshMasks();
    EXPECT_TRUE(base->MeshMasksToApply().empty());
    EXPECT_EQ(BaseShows(avatar), (std::vector<std::vector<int>>{{0, 1, 2}, {3, 4, 5}}));
    base->ApplyMeshMasks(); // nothing gathered: nothing changes
    EXPECT_EQ(BaseShows(avatar), (std::vector<std::vector<int>>{{0, 1, 2}, {3, 4, 5}}));
}

// Checks two steps: the screen's setting decides whether the player's preference or a manual
// choice counts, then the chosen preference decides which weapon model is active.
TEST_F(AvatarInstanceTest, WeaponsFollowTheFeatureRuleAndThePreference)
{
    ConfigOnlyManager manager;
    // Declared after the manager, so it is destroyed first and the manager outlives its time as
    // the singleton.
    auto swap = Core::Singleton<IAvatarManager>::Temp(manager);
    Protos::Gmt::ScreenWeaponDisplaySettings map;
    map.ScreenName = "map";
    map.DisplaySetting = Protos::Gmt::ScreenWeaponDisplaySettings_DisplaySetting::PLAYER_PREFERENCE;
    Protos::Gmt::ScreenWeaponDisplaySettings combat;
    combat.ScreenName = "combatvisuals";
    combat.DisplaySetting = Protos::Gmt::ScreenWeaponDisplaySettings_DisplaySetting::MANUAL;
    // Map follows the player and combat is manual. Roster gets no entry on purpose, to cover a
    // screen the configuration does not know.
    manager.Config.ScreenWeaponDisplaySettings = {map, combat};
    struct Case
    {
        State::FeatureState feature;
        Preference preference;
        bool melee;
        bool ranged;
    };
    // BOTH on the map shows the melee weapon only and logs that it falls back to melee; the log
    // check after the loop relies on this row.
    const Case cases[] = {
        {State::FeatureState::None, Preference::MELEE, false, false},
        {State::FeatureState::Map, Preference::RANGED, false, true},
        {State::FeatureState::Map, Preference::BOTH, true, false},
        {State::FeatureState::Map, Preference::NONE, false, false},
        {State::FeatureState::Combat, Preference::RANGED, false, false}, // manual: none until combat says
        {State::FeatureState::Roster, Preference::MELEE, false, false},  // no entry for the screen
    };
    for (const Case& c : cases)
    {
        AvatarInstance& avatar = Init(Look({}, "AVCO_Sword", "AVCO_Bow", c.preference), {false, nullptr, c.feature});
        EXPECT_EQ(avatar.ShowingMeleeWeapon(), c.melee);
        EXPECT_EQ(avatar.ShowingRangedWeapon(), c.ranged);
        ASSERT_NE(avatar.MeleeWeapon(), nullptr);
        // Both weapons are loaded in every case, even where none shows; the rule only switches
        // their models on or off.
        EXPECT_EQ((*avatar.MeleeWeapon()->Parts())[0]->Model()->ActiveSelf(), c.melee);
        EXPECT_EQ((*avatar.RangedWeapon()->Parts())[0]->Model()->ActiveSelf(), c.ranged);
        // Only on the manual screen does this call bring out the sword. On the others it leaves
        // both weapons hidden, even in the map rows that showed one before.
        avatar.SetManualWeaponDisplayPreference(Preference::MELEE);
        const bool manual = c.feature == State::FeatureState::Combat;
        EXPECT_EQ(avatar.ShowingMeleeWeapon(), manual); // the player's preference then shows none
        EXPECT_FALSE(avatar.ShowingRangedWeapon());
        Runtime().Destroy(avatar.Owner());
        Frame();
    }
    EXPECT_FALSE(Log.Containing("defaulting to showing melee").empty());
}

TEST_F(AvatarInstanceTest, WeaponSetsStayWhileTheirIdStays)
{
    AvatarInstance& avatar = Init(Look({}, "AVCO_Sword"));
    PartSet* sword = avatar.MeleeWeapon();
    ASSERT_NE(sword, nullptr);
    avatar.UpdateAvatar(Look({}, "AVCO_Sword"));
    // An unchanged id keeps the very same set, so the pointer stays good; after the change to the
    // axe below it must be fetched again.
    EXPECT_EQ(avatar.MeleeWeapon(), sword);
    avatar.UpdateAvatar(Look({}, "AVCO_Axe"));
    ASSERT_NE(avatar.MeleeWeapon(), nullptr);
    EXPECT_EQ(avatar.MeleeWeapon()->Id(), "AVCO_Axe");
    EXPECT_EQ(avatar.GetMeleeWeaponMeshInstances().size(), 1U);
    EXPECT_TRUE(avatar.GetRangedWeaponMeshInstances().empty());
    avatar.UpdateAvatar(Look({}));
    EXPECT_EQ(avatar.MeleeWeapon(), nullptr);
    // Taking the weapon off also releases its content list, and no earlier weapon's list is left
    // over.
    EXPECT_EQ(Content.Held, 0);
}

// Covers the form that takes ready objects in place of a look. Sets have no collectable id here,
// so each one is known by the instance id of its list's first object, written as text.
TEST_F(AvatarInstanceTest, TheImmediateFormKeepsMatchingListsDropsTheRestAndSwapsWeapons)
{
    const auto object = [this](const char* address)
    {
        return Content.Objects[address].Get();
    };
    const auto id = [&object](const char* address)
    {
        return std::to_string(object(address)->InstanceId());
    };
    AvatarInstance& avatar = NewAvatar({true, nullptr, State::FeatureState::Map});
    // The empty third list checks that a list without a first object is skipped and yields no set.
    const std::vector<AvatarInstance::GameObjectList> first{{object("Vest")}, {object("Belt")}, {}};
    avatar.InitSync(&first, {}, {}, {}, {object("Sword")}, {}, "");
    EXPECT_EQ(Ids(avatar), (std::vector<std::string>{id("Vest"), id("Belt")})) << "an empty list loads nothing";
    ASSERT_NE(avatar.MeleeWeapon(), nullptr);
    EXPECT_EQ(avatar.MeleeWeapon()->Id(), id("Sword"));
    EXPECT_EQ(avatar.RangedWeapon(), nullptr);
    EXPECT_TRUE(avatar.IsReadyToBeOptimized());
    const PartSet* vest = avatar.PartSets().front().get();

    Protos::Gmt::PlayerAvatar_BlendWeight weight;
    weight.Index = 14;
    weight.Percent = 40;
    // The vest matches by its first object and keeps its set; the belt is not listed any more and
    // goes, and the cap comes in its place.
    const std::vector<AvatarInstance::GameObjectList> second{{object("Vest")}, {object("Cap")}};
    avatar.UpdateAvatar(&second, {weight}, {}, {}, {object("Axe")}, {object("Bow")});
    EXPECT_EQ(Ids(avatar), (std::vector<std::string>{id("Vest"), id("Cap")}));
    EXPECT_EQ(avatar.PartSets().front().get(), vest) << "a list whose first object matches keeps its set";
    ASSERT_NE(avatar.MeleeWeapon(), nullptr);
    EXPECT_EQ(avatar.MeleeWeapon()->Id(), id("Axe"));
    ASSERT_NE(avatar.RangedWeapon(), nullptr);
    EXPECT_EQ(avatar.RangedWeapon()->Id(), id("Bow"));
    EXPECT_EQ(avatar.BlendshapeWeights()[14], 40);
    EXPECT_FALSE(avatar.ShowingMeleeWeapon()) << "no look: the weapons show none";

    // A null pointer means that no lists were given, so the sets and the weapons stay, although
    // the weapon lists are empty too. The next call passes lists, and there an empty weapon list
    // does take the weapon away.
    avatar.UpdateAvatar(nullptr, {}, {}, {}, {}, {});
    EXPECT_EQ(Ids(avatar), (std::vector<std::string>{id("Vest"), id("Cap")})) << "no lists: nothing changes";
    EXPECT_NE(avatar.MeleeWeapon(), nullptr);
    avatar.UpdateAvatar(&second, {}, {}, {}, {}, {object("Bow")});
    EXPECT_EQ(avatar.MeleeWeapon(), nullptr) << "an empty weapon list releases the weapon";
    EXPECT_EQ(avatar.RangedWeapon()->Id(), id("Bow"));
}

TEST_F(AvatarInstanceTest, AFailureEndsTheRunForItsCallersAndLaterLooksApply)
{
    auto* assembler = Content.Objects["Cap"].Get()->GetComponent<TestAssembler>();
    // Makes the cap fail while it is being assembled, after its load succeeded, unlike the failing
    // address in the earlier test.
    assembler->Throws = true;
    AvatarInstance& avatar = Init(Look({"AVCO_Cap"}));
    EXPECT_NE(InitError.find("assembler broke"), std::string::npos);
    // The updating state must end with the failure, or later looks would wait for a run that never
    // finishes.
    EXPECT_FALSE(avatar.IsUpdating());
    EXPECT_EQ(avatar.Owner().GetTransform().Parent(), nullptr); // the owner's pose came back
    assembler->Throws = false;
    std::string error = "not completed";
    avatar.UpdateAvatar(Look({"AVCO_Vest"})).OnCompleted([&error](const auto& done) { error = done.Error(); });
    // Content is immediate here, so the callback has already run when UpdateAvatar returns and the
    // error can be read at once.
    EXPECT_EQ(error, "");
    EXPECT_EQ(Ids(avatar), std::vector<std::string>{"AVCO_Vest"});
}

TEST_F(AvatarInstanceTest, DestroyedDuringALoadTouchesNothingAndReleasesWhatArrives)
{
    // One avatar lives and dies before the counts are taken, so whatever its first use leaves
    // alive is already part of the baseline.
    AvatarInstance& first = Init(Look({}));
    Runtime().Destroy(first.Owner());
    Frame();
    const int meshes = Engine::LiveCount<Engine::Mesh>::Live();
    const int materials = Engine::LiveCount<Engine::Material>::Live();
    Content.Immediate = false;
    AvatarInstance& avatar = Init(Look({"AVCO_Vest", "AVCO_Belt"}, "AVCO_Sword"));
    // Only the vest and the belt are loading; the sword is not requested while the body parts are
    // outstanding.
    ASSERT_EQ(Content.Pending(), 2U);
    Runtime().Destroy(avatar.Owner());
    Frame();
    // The caller is answered by the destruction itself, before the loads arrive.
    EXPECT_EQ(InitError, "The avatar instance was destroyed during its update.");
    // The two lists now arrive for an owner that is gone. Each must be released and logged, and
    // the mesh and material counts must return to the baseline.
    Content.CompleteAll();
    Frame();
    EXPECT_EQ(Content.Held, 0);
    EXPECT_EQ(Content.Pending(), 0U); // no weapon load was started for the gone instance
    EXPECT_EQ(Engine::LiveCount<Engine::Mesh>::Live(), meshes);
    EXPECT_EQ(Engine::LiveCount<Engine::Material>::Live(), materials);
    EXPECT_EQ(Log.Containing("Owner has been deleted since finishing loading part").size(), 2U);
}

// After a bake the originals must not be drawn twice. A mesh with one sub-mesh is switched off
// whole; one with several loses only its first sub-mesh and goes on drawing the rest.
TEST_F(AvatarInstanceTest, BakeHandOffSwitchesSingleMeshesOffAndCutsTheFirstSubMeshOfOthers)
{
    AvatarInstance& avatar = Init(Look({}), {true, nullptr, State::FeatureState::None});
    EXPECT_TRUE(avatar.IsReadyToBeOptimized());
    auto& single = BuildModel(Runtime(), "Single", 2, {0}, {"Hips"}, "A");
    // Six triangles in three sub-meshes that start at triangles 0, 2 and 4, so each holds two.
    auto& triple = BuildModel(Runtime(), "Triple", 6, {0, 2, 4}, {"Hips"}, "B");
    auto* one = single.GetComponentInChildren<Engine::SkinnedMeshRenderer>(Engine::IncludeInactive::No);
    auto* three = triple.GetComponentInChildren<Engine::SkinnedMeshRenderer>(Engine::IncludeInactive::No);
    auto& baked = Runtime().CreateObject("Baked");
    // Baked objects and renderer groups are matched by position: the one baked object stands for
    // both renderers.
    avatar.SetToOptimized({&baked}, {{one, three}});
    EXPECT_FALSE(avatar.IsReadyToBeOptimized());
    EXPECT_FALSE(single.ActiveSelf()); // the renderer's parent
    EXPECT_TRUE(triple.ActiveSelf());
    const Engine::Mesh& cut = *three->SharedMesh();
    // The emptied sub-mesh stays in place, so sub-meshes 1 and 2 keep their numbers and still
    // match their material slots; only slot 0 is cleared.
    EXPECT_EQ(cut.SubMeshCount(), 3);
    EXPECT_TRUE(cut.GetTriangles(0).empty());
    EXPECT_EQ(KeptTriangles(cut, 1), (std::vector<int>{2, 3}));
    EXPECT_EQ(KeptTriangles(cut, 2), (std::vector<int>{4, 5}));
    EXPECT_EQ(three->SharedMaterials()[0], nullptr);
    EXPECT_NE(three->SharedMaterials()[1], nullptr);
    EXPECT_EQ(baked.GetTransform().Parent(), &avatar.Owner().GetTransform());
    EXPECT_EQ(baked.Layer(), avatar.Owner().Layer());
    // Even an equal look ends the baked state: the old result is dropped and the avatar is ready
    // for a new bake.
    avatar.UpdateAvatar(Look({}));
    EXPECT_TRUE(avatar.OptimizedObjects().empty()); // discarded when the next bake is due
    EXPECT_TRUE(avatar.IsReadyToBeOptimized());
}

TEST_F(AvatarInstanceTest, JobTakesTheWornBakeablePartsOnly)
{
    auto* shader = Engine::Shader::Find(Runtime(), "RUVADI/Characters/PBR_Character").get();
    ASSERT_NE(shader, nullptr);
    AvatarInstance& avatar = Init(Look({"AVCO_Vest", "AVCO_Belt"}, "AVCO_Sword"), {true, nullptr, {}});
    // Gives only the worn body sets the character shader, through their material instances. The
    // base body and the sword keep what they had.
    for (const auto& set : avatar.PartSets())
        for (const auto& part : *set->Parts())
            for (const auto& material : part->Renderers()[0].MaterialInstances)
                material->SetShader(Engine::Shader::Find(Runtime(), "RUVADI/Characters/PBR_Character"));
    const auto job = avatar.CreateOptimizationJob(nullptr, nullptr, nullptr);
    EXPECT_EQ(job.Target, &avatar);
    EXPECT_EQ(job.Root, avatar.Root());
    EXPECT_EQ(job.Renderers.size(), 2U); // vest and belt; not the base body, not the sword
    // Has one entry per renderer, so the two lists can be read side by side.
    EXPECT_EQ(job.RendererMaterials.size(), 2U);
    EXPECT_EQ(job.TPoseValues.size(), 4U); // Root, Hips, Spine, Prop_R_Hand
}

TEST_F(AvatarInstanceTest, ColourAndWeightIndicesUpToTheLastValue)
{
    Colour("AVCO_Eye", 0x000000FF);
    PlayerAvatar look = Look({});
    Protos::Gmt::PlayerAvatar_MaterialColor eye;
    eye.Index = 9;
    eye.ColorRef = "AVCO_Eye";
    Protos::Gmt::PlayerAvatar_BlendWeight weight;
    // 14 is the highest weight index accepted; 15, one past it, is logged once and does not stop
    // the run or the valid entries beside it.
    weight.Index = 14;
    weight.Percent = 70;
    Protos::Gmt::PlayerAvatar_BlendWeight outside;
    outside.Index = 15;
    outside.Percent = 10;
    look.MaterialColor = {eye};
    look.BlendWeight = {weight, outside};
    AvatarInstance& avatar = Init(look);
    EXPECT_EQ(avatar.ColorCategoryRef()[9], "AVCO_Eye");
    EXPECT_EQ(avatar.BlendshapeWeights()[14], 70);
    EXPECT_EQ(Log.Containing("Blend weight index 15").size(), 1U);
}

TEST_F(AvatarInstanceTest, OptionalAccessoryShowsOnlyWhileNothingCoversIt)
{
    // The builder puts the accessory on the model's Mesh child and gives it the waist region, the
    // one the belt covers.
    PartTemplate("Shirt", Type::UPPER_BODY, Avatar::Mesh::AttachPoint::None, 4, {"Hips"},
                 [this](Engine::Runtime& runtime) -> Engine::GameObject&
                 {
                     auto& model = BuildModel(runtime, "ShirtModel", 4, {0}, {"Hips"}, "Cloth");
                     auto* mesh = model.GetTransform().Find("Mesh");
                     mesh->Owner().AddComponent<OptionalAccessory>().RegionData = {
                         RegionData{BodyRegion::Waist, {{true}}, false, RegionData::Side::Both}};
                     return model;
                 });
    Collectable("AVCO_Shirt", Type::UPPER_BODY, {"Shirt"});
    AvatarInstance& avatar = Init(Look({"AVCO_Shirt"}));
    Part& shirt = *(*avatar.PartSets().at(0)->Parts())[0];
    ASSERT_EQ(shirt.OptionalAccessories().size(), 1U);
    EXPECT_TRUE(shirt.OptionalAccessories()[0]->Visible());
    avatar.UpdateAvatar(Look({"AVCO_Shirt", "AVCO_Belt"}));
    // The shirt's id stays in the look, so its set is kept and the reference taken above is still
    // good.
    EXPECT_FALSE(shirt.OptionalAccessories()[0]->Visible());
    // Visible changes with the look, while the renderer's own state is read only after a frame has
    // passed.
    Frame();
    EXPECT_FALSE(shirt.OptionalAccessories()[0]->Renderer()->Enabled());
}

TEST_F(AvatarInstanceTest, TheModelAnimatesWithItsOwnCopyOfTheBaseBodysAnimator)
{
    Engine::GameObject& body = BaseBody();
    // Added before the avatar is made, because the avatar works on a copy of the base body; the
    // copy must then sit on the avatar's owner and leave the authored one alone.
    auto& authored = body.AddComponent<Engine::Animator>();
    authored.ApplyRootMotion = false;
    AvatarInstance& avatar = NewAvatar();
    Engine::Animator* animator = avatar.Animator();
    ASSERT_NE(animator, nullptr) << "the copy of the base body carries its animator";
    EXPECT_NE(animator, &authored);
    EXPECT_EQ(&animator->Owner(), &avatar.Owner());
    EXPECT_FALSE(animator->ApplyRootMotion) << "with the authored settings";
}

TEST_F(AvatarInstanceTest, BaseBodyWithoutSkeletonIsFailedAndNeverReady)
{
    auto& body = Runtime().CreateObject("NoSkeleton");
    body.SetActive(false);
    // Has to be set before Init, which builds the avatar from this base mesh.
    Settings->_defaultBaseMesh = &body;
    AvatarInstance& avatar = Init(Look({"AVCO_Vest"}), {true, nullptr, {}});
    EXPECT_TRUE(avatar.IsFailed());
    // The build info is the one that makes a whole avatar ready for baking, so it is the failure
    // that holds readiness back. Each missing piece is logged once.
    EXPECT_FALSE(avatar.IsReadyToBeOptimized());
    EXPECT_EQ(Log.Containing("Avatar skeleton has no Root").size(), 1U);
    EXPECT_EQ(Log.Containing("Avatar skeleton has no attach point provider").size(), 1U);
}

TEST_F(AvatarInstanceTest, ConflictingPartsAreTheSetsOfOtherTypesThatOverlap)
{
    AvatarInstance& avatar = Init(Look({"AVCO_Vest", "AVCO_Belt"}));
    // The candidate is not worn; it is only compared by type and regions. As outerwear over torso
    // and waist it overlaps both worn sets.
    BodyPart candidate;
    candidate._type = Type::OUTERWEAR;
    candidate.Regions = {RegionData{BodyRegion::Torso, {{true}}, false, RegionData::Side::Both},
                         RegionData{BodyRegion::Waist, {{true}}, false, RegionData::Side::Both}};
    std::vector<std::string> conflicts;
    avatar.GetConflictingPartsNonAlloc(candidate, conflicts);
    EXPECT_EQ(conflicts, (std::vector<std::string>{"AVCO_Belt", "AVCO_Vest"}));
    // With the vest's own type the vest no longer counts as a conflict, although the torso still
    // overlaps; only the belt is left.
    candidate._type = Type::UPPER_BODY;
    // The caller owns the vector, so it is emptied here to keep the first answer out of the
    // second.
    conflicts.clear();
    avatar.GetConflictingPartsNonAlloc(candidate, conflicts);
    EXPECT_EQ(conflicts, std::vector<std::string>{"AVCO_Belt"});
    // Parts are listed in the order of the look, vest first, unlike the conflicts above, where the
    // belt comes first.
    EXPECT_EQ(avatar.ToString(),
              std::to_string(avatar.Owner().InstanceId()) + " - player-1\nParts: AVCO_Vest, AVCO_Belt");
}

} // namespace
} // namespace Ruvadi::Avatar::Testing
