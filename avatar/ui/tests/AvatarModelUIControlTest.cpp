/*
 * Tests how the avatar control picks an animation clip and how it drives the avatar manager while
 * a model is built, redressed and unloaded. A stub manager takes the place of the real one: it
 * records the looks it receives and leaves each build pending until the test calls FinishInit,
 * while updates complete at once. The tests feed element data to ProcessNewData and then compare
 * the stub's records, the control's instance and the count of load reports. Because the test
 * decides when a build ends, it can place an update or an unload before that moment.
 */
#include "avatar/ui/AvatarModelUIControl.h"

#include "avatar/api/IAvatarInstance.h"
#include "avatar/api/IAvatarManager.h"
#include "avatar/mesh/AttachPoint.h"
#include "avatar/mesh/ChildTransformAttachPoints.h"
#include "avatar/ui/tests/CharacterInfoTestKit.h"
#include "boot/services/RuntimeTagAttachPoints.h"
#include "boot/services/RuntimeTagHelper.h"
#include "engine/AnimationClip.h"
#include "engine/GameObject.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Avatar::UI
{
namespace
{

namespace F = Ruvadi::UI::Framework;
using Animation::Events::PropAttackCategory;
using Clip = std::shared_ptr<const Engine::AnimationClip>;

// The ranged style goes before the melee one, no style at all counts as Brawler, and a style
// without an entry falls back to the base clip. Bow has two entries, bow1 and then bow2, and bow2
// is expected, so a search that stops at the first match fails. Clips are compared as shared
// pointers, so it has to be the very same object.
TEST(AvatarModelClip, TheWeaponStyleShownChoosesTheLastMatchingClip)
{
    const Clip base = std::make_shared<Engine::AnimationClip>("Idle");
    const Clip brawler = std::make_shared<Engine::AnimationClip>("Brawler");
    const Clip bow1 = std::make_shared<Engine::AnimationClip>("Bow1");
    const Clip bow2 = std::make_shared<Engine::AnimationClip>("Bow2");
    const Clip feral = std::make_shared<Engine::AnimationClip>("Feral");
    const std::vector<PropDependencyEntries> entries = {{PropAttackCategory::Brawler, brawler},
                                                        {PropAttackCategory::Bow, bow1},
                                                        {PropAttackCategory::Feral, feral},
                                                        {PropAttackCategory::Bow, bow2}};
    struct Case
    {
        const char* Name;
        std::optional<PropAttackCategory> Melee;
        std::optional<PropAttackCategory> Ranged;
        Clip Expected;
    };
    const std::vector<Case> cases = {
        {"no weapon shown: Brawler", std::nullopt, std::nullopt, brawler},
        {"the melee weapon's style", PropAttackCategory::Feral, std::nullopt, feral},
        {"the ranged weapon wins, the last entry of its style", PropAttackCategory::Feral, PropAttackCategory::Bow,
         bow2},
        {"a style without an entry keeps the base clip", PropAttackCategory::DualPistol, std::nullopt, base},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AvatarModelUIControl::ChooseClip(base, entries, c.Melee, c.Ranged), c.Expected) << c.Name;
}

// Dispose only sets a flag: the game object stays in the runtime, but Mesh gives null from then
// on. The object is borrowed, so it has to outlive calls to Mesh.
class StubInstance final : public IAvatarInstance
{
public:
    explicit StubInstance(Engine::GameObject& object) : m_object(&object) {}
    [[nodiscard]] Engine::GameObject* Mesh() const override { return m_disposed ? nullptr : m_object; }
    [[nodiscard]] const std::string& PlayerId() const override { return m_player; }
    [[nodiscard]] const AvatarBuildInfo& BuildInfo() const override { return m_info; }
    [[nodiscard]] const std::string& Id() const override { return m_meshId; }
    void SetId(std::string id) override { m_meshId = std::move(id); }
    void Dispose() override { m_disposed = true; }
    [[nodiscard]] bool Disposed() const { return m_disposed; }

private:
    Engine::GameObject* m_object;
    std::string m_player = "player-1";
    std::string m_meshId;
    AvatarBuildInfo m_info;
    bool m_disposed = false;
};

// Builds instances whose parts the test completes; records the looks it is given.
class StubAvatars final : public IAvatarManager
{
public:
    explicit StubAvatars(Engine::Runtime& runtime) : m_runtime(runtime) {}
    PlayerAvatar Own;
    std::vector<std::string> InitLooks;       // the first collectable of each look initialised
    std::vector<std::string> UpdateLooks;     // the looks given to one model
    std::vector<std::string> PlayerWideLooks; // the looks given to every model of the player
    std::vector<std::shared_ptr<IAvatarInstance>> UpdatedInstances;
    // Keeps a reference to each instance, so a test can still ask whether it was disposed after
    // the control has let go of it.
    std::vector<std::shared_ptr<StubInstance>> Made;
    // Belongs to the latest build only. A second InitInstanceAsync replaces it, and FinishInit can
    // then no longer complete the earlier one.
    Engine::AsyncOperationHandle<int> PendingInit;

    // Gives a copy of Own, so a test sets Own before the control asks for it.
    [[nodiscard]] std::optional<PlayerAvatar> GetPlayerAvatar() const override { return Own; }
    [[nodiscard]] std::shared_ptr<IAvatarInstance> CreateInstance(Engine::Transform* parent, const std::string&,
                                                                  AvatarBuildInfo) override
    {
        auto& model = m_runtime.CreateObject("avatar");
        model.GetTransform().SetParent(parent);
        Made.push_back(std::make_shared<StubInstance>(model));
        return Made.back();
    }
    // Records the first body part, or an empty string for a look without any. The handle is
    // renewed before it is returned, otherwise a second build would receive one that is already
    // complete.
    [[nodiscard]] Engine::AsyncOperation InitInstanceAsync(const std::shared_ptr<IAvatarInstance>&,
                                                           const PlayerAvatar& look, std::optional<int>) override
    {
        InitLooks.push_back(look.BodyPart.empty() ? "" : look.BodyPart.front());
        PendingInit = {};
        return PendingInit;
    }
    // Every model of the player, the map's avatar among them.
    Engine::AsyncOperation UpdateAvatarInstance(const std::string&, const PlayerAvatar& look) override
    {
        PlayerWideLooks.push_back(look.BodyPart.empty() ? "" : look.BodyPart.front());
        return Done();
    }
    Engine::AsyncOperation UpdateInstance(const std::shared_ptr<IAvatarInstance>& instance,
                                          const PlayerAvatar& look) override
    {
        UpdateLooks.push_back(look.BodyPart.empty() ? "" : look.BodyPart.front());
        UpdatedInstances.push_back(instance);
        return Done();
    }
    [[nodiscard]] std::vector<std::shared_ptr<IAvatarInstance>> GetAvatarInstances(const std::string&,
                                                                                   State::FeatureState) const override
    {
        return {};
    }
    // The operation is complete before the caller gets it, so there is no waiting state to test
    // for updates. The result is a pointer, hence the static int, which outlives the handle.
    static Engine::AsyncOperation Done()
    {
        Engine::AsyncOperationHandle<int> done;
        static int s_done = 0;
        done.Complete(&s_done);
        return done;
    }
    // An empty error text stands for success and any other text for failure. Call it after the
    // control has started a build, as it completes the handle that build was given.
    void FinishInit(bool succeeded)
    {
        static int s_done = 0;
        PendingInit.Complete(&s_done, succeeded ? std::string() : std::string("parts failed"));
    }

private:
    Engine::Runtime& m_runtime;
};

// The members depend on their order: the stub needs the stage's runtime, and the swap needs the
// stub. Destruction runs in reverse, so the swap ends while the stub still exists.
class AvatarModel : public testing::Test
{
protected:
    Testing::InfoStage Stage;
    StubAvatars Avatars{Stage.Runtime};
    Core::Singleton<IAvatarManager>::Restore AvatarsSwap = Core::Singleton<IAvatarManager>::Temp(Avatars);
    // Counts the control's load reports, which is how the tests tell a reported build from a
    // silent one.
    int Loaded = 0;

    // Each call makes a new object with its own control. The callback captures the fixture, whose
    // counter is shared by all controls made this way.
    AvatarModelUIControl& Control()
    {
        auto& control = Stage.Runtime.CreateObject("avatar_model").AddComponent<AvatarModelUIControl>();
        control.OnCharacterLoaded = [this](Engine::Transform&)
        {
            ++Loaded;
        };
        return control;
    }
    // Without an argument the data is an avatar's but carries no look, which is the case where the
    // control turns to the player's own avatar.
    static F::ModelElementData AvatarData(std::shared_ptr<const Protos::Gmt::PlayerAvatar> look = nullptr)
    {
        F::ModelElementData data;
        data._isAvatar = true;
        data._customData = std::move(look);
        return data;
    }
    // A single body part is enough, since the stub records just the first one.
    static std::shared_ptr<Protos::Gmt::PlayerAvatar> Look(const std::string& collectable)
    {
        auto look = std::make_shared<Protos::Gmt::PlayerAvatar>();
        look->BodyPart.push_back(collectable);
        return look;
    }
};

TEST_F(AvatarModel, WithoutALookOfItsOwnTheElementShowsThePlayersAvatar)
{
    Avatars.Own.BodyPart.push_back("Vest");
    auto& control = Control();
    F::ModelElementData character;
    character._charId = "Vexa"; // not an avatar's data: ignored
    control.ProcessNewData(character);
    EXPECT_TRUE(Avatars.Made.empty());

    // The same control now gets data marked as an avatar's without a look, so the look initialised
    // is "Vest" from Own. The report has to wait for the build: Loaded is 0 before FinishInit and
    // 1 after it.
    control.ProcessNewData(AvatarData());
    ASSERT_EQ(Avatars.Made.size(), 1U);
    EXPECT_EQ(Avatars.InitLooks, std::vector<std::string>{"Vest"});
    EXPECT_EQ(Loaded, 0);
    Avatars.FinishInit(true);
    EXPECT_EQ(Loaded, 1);
}

TEST_F(AvatarModel, AnUpdateAfterTheBuildRedressesAndClearsTheFlag)
{
    auto& control = Control();
    int resets = 0;
    auto data = AvatarData(Look("Cap"));
    // The update is asked for in the same data that starts the build. It is held back until the
    // build succeeds, then "Cap" is given once more as an update and the flag is reset for the
    // first time.
    data._updateAvatar = true;
    data._resetUpdateFlag = [&resets]
    {
        ++resets;
    };
    control.ProcessNewData(data);
    EXPECT_EQ(Avatars.InitLooks, std::vector<std::string>{"Cap"});
    EXPECT_TRUE(Avatars.UpdateLooks.empty()); // waits for the build
    Avatars.FinishInit(true);
    EXPECT_EQ(Avatars.UpdateLooks, std::vector<std::string>{"Cap"});
    EXPECT_EQ(resets, 1);

    // The build is over by now, so this update goes through inside ProcessNewData and brings the
    // resets to 2. The update flag in the test's data is still set, because the reset callback
    // here only counts.
    data._customData = Look("Hood");
    control.ProcessNewData(data);
    EXPECT_EQ(Avatars.Made.size(), 1U); // the same instance
    EXPECT_EQ(Avatars.UpdateLooks.back(), "Hood");
    EXPECT_EQ(resets, 2);
}

TEST_F(AvatarModel, AnEditRedressesTheControlsOwnModelAndNoOtherModelOfThePlayer)
{
    auto& control = Control();
    auto data = AvatarData(Look("Cap"));
    // This first data has no update flag, so finishing the build adds nothing to UpdateLooks and
    // "Hood" is the single entry expected below.
    control.ProcessNewData(data);
    Avatars.FinishInit(true);
    data._customData = Look("Hood"); // an edit in the editor, not saved
    data._updateAvatar = true;
    control.ProcessNewData(data);
    EXPECT_EQ(Avatars.UpdateLooks, std::vector<std::string>{"Hood"});
    ASSERT_EQ(Avatars.UpdatedInstances.size(), 1U);
    EXPECT_EQ(Avatars.UpdatedInstances[0], control.Instance());
    EXPECT_TRUE(Avatars.PlayerWideLooks.empty()) << "the map's avatar keeps the saved look";
}

TEST_F(AvatarModel, AnUpdateGivesTheAvatarsAttachPointsTheControlsRuntimeTags)
{
    auto& control = Control();
    control._modelParent = &control.Owner().GetTransform();
    // The tag and the attach point stand at the same position in their two lists, which pairs
    // editor_hand with the right hand.
    control._runtimeTagAttachPoints = std::make_shared<Boot::Services::RuntimeTagAttachPoints>(
        "editor_points", std::vector<std::string>{"editor_hand"},
        std::vector<std::int32_t>{static_cast<std::int32_t>(Avatar::Mesh::AttachPoint::Prop_R_Hand)});
    auto data = AvatarData(Look("Cap"));
    data._updateAvatar = true;
    control.ProcessNewData(data);
    ASSERT_EQ(Avatars.Made.size(), 1U);
    Engine::GameObject* avatar = Avatars.Made.front()->Mesh();
    // The mesh gets its attach point component and its hand after the instance is made but before
    // the build ends. The tags are handed out with the update that follows the build, so the hand
    // is there in time.
    avatar->AddComponent<Avatar::Mesh::ChildTransformAttachPoints>();
    auto& hand = Stage.Runtime.CreateObject("Prop_R_Hand");
    hand.GetTransform().SetParent(&avatar->GetTransform());
    EXPECT_EQ(hand.GetComponent<Boot::Services::RuntimeTagHelper>(), nullptr) << "nothing before the update";

    Avatars.FinishInit(true);
    const auto* tags = hand.GetComponent<Boot::Services::RuntimeTagHelper>();
    ASSERT_NE(tags, nullptr);
    EXPECT_TRUE(tags->HasTag("editor_hand"));
}

TEST_F(AvatarModel, AFailedBuildIsNotReportedAndTheInstanceStaysUntilAnUnload)
{
    auto& control = Control();
    control.ProcessNewData(AvatarData(Look("Cap")));
    // A failed build leaves Loaded at 0 but does not drop the instance. It takes data with the
    // unload flag to dispose of it and clear the control's pointer.
    Avatars.FinishInit(false);
    EXPECT_EQ(Loaded, 0);
    ASSERT_NE(control.Instance(), nullptr);
    auto unload = AvatarData();
    unload._unloadModel = true;
    control.ProcessNewData(unload);
    EXPECT_EQ(control.Instance(), nullptr);
    EXPECT_TRUE(Avatars.Made.front()->Disposed());
}

TEST_F(AvatarModel, ABuildThatEndsAfterAnUnloadReportsNothing)
{
    auto& control = Control();
    control.ProcessNewData(AvatarData(Look("Cap")));
    // Unloads while the build is still pending. The stub's handle is not cancelled, so its
    // completion still arrives afterwards and must not lead to a load report for a model that is
    // gone.
    control.Unload();
    Avatars.FinishInit(true);
    EXPECT_EQ(Loaded, 0);
}

} // namespace
} // namespace Ruvadi::Avatar::UI
