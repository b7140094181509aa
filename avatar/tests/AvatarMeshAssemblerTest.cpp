/*
 * Checks how an avatar mesh assembler turns a placement into a model: which look it picks, what it
 * changes on the model, and when it hands back nothing. A recording manager stands in for the
 * avatar system through the singleton swap, so a request goes from Build through the assembler to
 * CreateInstance and InitInstanceAsync, and the tests then read what was recorded. The fixture
 * fills the template store with collectables, a variant and a bot look, which placements name
 * without their prefixes. The assembler remembers its last look, so the order of builds within a
 * test matters.
 */
#include "avatar/AvatarMeshAssembler.h"

#include "animation/api/AnimationSet.h"
#include "avatar/AvatarVariantData.h"
#include "avatar/api/AvatarMeshData.h"
#include "avatar/api/IAvatarManager.h"
#include "avatar/mesh/IMeshAssemblerHelper.h"
#include "avatar/tests/AvatarTestKit.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/tween/Animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Ruvadi::Avatar::Testing
{
namespace
{

using Type = Protos::Gmt::AvPartProto_Type;
using Protos::Gmt::PlayerAvatar;

// The avatar system as the assembler uses it: models are plain objects with an animator, and the first load never
// ends (the handle must not wait for it).
class RecordingAvatars final : public IAvatarManager
{
public:
    struct Model final : IAvatarInstance
    {
        // Not owned: the object is created in the runtime, and Dispose leaves it alone.
        Engine::GameObject* Object = nullptr;
        std::string Player;
        std::string MeshId;
        AvatarBuildInfo Info;
        [[nodiscard]] Engine::GameObject* Mesh() const override { return Object; }
        [[nodiscard]] const std::string& Id() const override { return MeshId; }
        void SetId(std::string id) override { MeshId = std::move(id); }
        [[nodiscard]] const std::string& PlayerId() const override { return Player; }
        [[nodiscard]] const AvatarBuildInfo& BuildInfo() const override { return Info; }
        void Dispose() override {}
    };

    explicit RecordingAvatars(Engine::Runtime& runtime) : m_runtime(runtime) {}

    std::optional<PlayerAvatar> Player;
    std::vector<PlayerAvatar> Looks;
    std::vector<std::shared_ptr<Model>> Made;

    [[nodiscard]] std::optional<PlayerAvatar> GetPlayerAvatar() const override { return Player; }
    std::shared_ptr<IAvatarInstance> CreateInstance(Engine::Transform* parent, const std::string& playerId,
                                                    AvatarBuildInfo info) override
    {
        auto model = std::make_shared<Model>();
        model->Object = &m_runtime.CreateObject("avatar");
        model->Object->GetTransform().SetParent(parent);
        // Starts as true on purpose, so that a test finding false knows the assembler switched it
        // off.
        model->Object->AddComponent<Engine::Animator>().ApplyRootMotion = true;
        model->Player = playerId;
        model->Info = std::move(info);
        // The list shares ownership with the returned handle, which lets a test reach the concrete
        // Model and its build info when it only holds a mesh instance.
        Made.push_back(model);
        return model;
    }
    Engine::AsyncOperation InitInstanceAsync(const std::shared_ptr<IAvatarInstance>&, const PlayerAvatar& look,
                                             std::optional<int>) override
    {
        // Stores a copy taken at the time of the call, so a later change to the assembler's own
        // data does not alter what the test compares.
        Looks.push_back(look);
        return {};
    }
    // Records nothing, so a look sent this way would not be counted in Looks.
    Engine::AsyncOperation UpdateAvatarInstance(const std::string&, const PlayerAvatar&) override { return {}; }
    [[nodiscard]] std::vector<std::shared_ptr<IAvatarInstance>> GetAvatarInstances(const std::string&,
                                                                                   State::FeatureState) const override
    {
        return {};
    }

private:
    Engine::Runtime& m_runtime;
};

class AvatarMeshAssemblerTest : public AvatarTest
{
protected:
    // The body runs after the members below are built, so the manager is already swapped in and
    // the assembler already exists when the templates are added.
    AvatarMeshAssemblerTest()
    {
        Collectable("AVCO_Vest", Type::UPPER_BODY, {"Vest"});
        Collectable("AVCO_Cap", Type::HEAD, {"Cap"});
        // Shares the HEAD type with the cap. A variant that brings the hood therefore has
        // something to replace, while its boots meet no worn part of their type.
        Collectable("AVCO_Hood", Type::HEAD, {"Hood"});
        Collectable("AVCO_Boots", Type::BOOTS, {"Boots"});
        Protos::Gmt::RuvadiGMTProto variant;
        variant.TemplateId = "PAVV_Hooded";
        variant.MutablePlayerAvatarVariant().RefAvcoReplacementCollectableParts = {"AVCO_Hood", "AVCO_Boots"};
        AddEnvelope(variant);
        Protos::Gmt::RuvadiGMTProto bot;
        bot.TemplateId = "PLAV_Bot";
        bot.MutableAvatar().BodyPart = {"AVCO_Vest"};
        AddEnvelope(bot);
        PlayerLook.BodyPart = {"AVCO_Vest", "AVCO_Cap"};
        // Assigned by value: PlayerLook stays a separate reference copy, against which the tests
        // can check that the saved look did not change.
        Avatars.Player = PlayerLook;
    }
    std::shared_ptr<Avatar::Mesh::IMeshInstance> Build(const Avatar::Mesh::AbstractMeshData& data)
    {
        return Assembler.CreateInstance(data, std::nullopt);
    }
    // The three coordinates differ, so a swapped or dropped axis shows: the first test expects a y
    // of 2.
    AvatarMeshData Placement(std::string variant, std::string bot = {})
    {
        return AvatarMeshData(Engine::Vector3{1, 2, 3}, Engine::Quaternion::Identity(), &Parent.GetTransform(),
                              std::make_shared<AvatarVariantData>(std::move(variant)), std::move(bot));
    }

    PlayerAvatar PlayerLook;
    RecordingAvatars Avatars{Runtime()};
    // Must follow Avatars. Members are destroyed in reverse order, so the former manager is put
    // back while Avatars still exists.
    Core::Singleton<IAvatarManager>::Restore m_swap = Core::Singleton<IAvatarManager>::Temp(Avatars);
    Engine::GameObject& Parent = Runtime().CreateObject("Parent");
    Engine::GameObject& Holder = Runtime().CreateObject("AvatarTemplate");
    AvatarMeshAssembler& Assembler = Holder.AddComponent<AvatarMeshAssembler>();
};

TEST_F(AvatarMeshAssemblerTest, ThePlayersLookIsBuiltAtOnceWithoutWeaponsOnTheSmallRig)
{
    const auto made = Build(Placement(""));
    ASSERT_NE(made, nullptr) << "the handle exists before any part has loaded";
    ASSERT_NE(made->Mesh(), nullptr);
    ASSERT_EQ(Avatars.Looks.size(), 1U);
    EXPECT_EQ(Avatars.Looks[0].BodyPart, PlayerLook.BodyPart);
    const auto& model = *Avatars.Made[0];
    EXPECT_EQ(model.Player, AvatarMeshAssembler::AVATAR_INSTANCE_ID);
    EXPECT_TRUE(model.Info.Optimize);
    EXPECT_EQ(model.Info.Feature, State::FeatureState::None) << "no weapon is shown";
    EXPECT_EQ(Animation::RigTypeHelper::Of(*made->Mesh()), Animation::AnimationRigType::Small);
    EXPECT_FALSE(made->Mesh()->GetComponent<Engine::Animator>()->ApplyRootMotion);
    EXPECT_EQ(made->Mesh()->GetTransform().Parent(), &Parent.GetTransform());
    // The parent was given no position of its own, so the world height of 2 can only come from the
    // placement.
    EXPECT_EQ(made->Mesh()->GetTransform().Position().y, 2.0f);
}

TEST_F(AvatarMeshAssemblerTest, AVariantDressesACopyAndTheSavedLookStaysAsItWas)
{
    (void)Build(Placement("Hooded"));
    ASSERT_EQ(Avatars.Looks.size(), 1U);
    EXPECT_EQ(Avatars.Looks[0].BodyPart, (std::vector<std::string>{"AVCO_Vest", "AVCO_Hood", "AVCO_Boots"}))
        << "the hood takes the cap's place, the boots are added";
    // Both sides still hold the vest and the cap, which shows that the variant was applied to a
    // copy.
    EXPECT_EQ(Avatars.Player->BodyPart, PlayerLook.BodyPart);
    // The dressed look is also kept on the assembler, where a later plain placement would find it.
    EXPECT_EQ(Assembler.AvatarData.BodyPart, Avatars.Looks[0].BodyPart);
}

TEST_F(AvatarMeshAssemblerTest, APlainPlacementBuildsThePreviousLookOrAnEmptyOneTheFirstTime)
{
    // The base data type carries neither a variant nor a bot, so the assembler has only its
    // remembered look to go by. The three builds run in a fixed order: nothing remembered, the
    // bot's look, then that same look again.
    const Avatar::Mesh::AbstractMeshData plain(Engine::Vector3{}, Engine::Quaternion::Identity(),
                                               &Parent.GetTransform());
    (void)Build(plain);
    (void)Build(Placement("", "Bot"));
    (void)Build(plain);
    ASSERT_EQ(Avatars.Looks.size(), 3U);
    EXPECT_TRUE(Avatars.Looks[0].BodyPart.empty());
    EXPECT_EQ(Avatars.Looks[1].BodyPart, std::vector<std::string>{"AVCO_Vest"}) << "the bot's look";
    EXPECT_EQ(Avatars.Looks[2].BodyPart, std::vector<std::string>{"AVCO_Vest"}) << "kept from the previous request";
}

// A helper beside the assembler: it notes every model the assembler makes.
class SeenModels final : public Engine::Component, public Avatar::Mesh::IMeshAssemblerHelper
{
public:
    // Keeps the bare object pointer and not the instance, so the helper does not prolong the
    // handle's life.
    void SetInstanceData(Avatar::Mesh::IMeshInstance& instance) override { Seen.push_back(instance.Mesh()); }
    std::vector<Engine::GameObject*> Seen;
};

TEST_F(AvatarMeshAssemblerTest, AsAModelFactoryItKeepsTheLookTheLocalPlacementNamesAndTellsItsHelpers)
{
    // The helper has to sit on the assembler's own object and be added before the build.
    auto& helper = Holder.AddComponent<SeenModels>();
    Avatar::Mesh::IMeshAssembler& factory = Assembler;
    const auto made = factory.CreateInstanceLocalSpace(Placement("", "Bot"));
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(Avatars.Looks.size(), 1U);
    EXPECT_EQ(Avatars.Looks[0].BodyPart, std::vector<std::string>{"AVCO_Vest"}) << "the bot's look, not the player's";
    // Exactly one entry, and the same object as in the handle: the helper is told once per model.
    EXPECT_EQ(helper.Seen, std::vector<Engine::GameObject*>{made->Mesh()});
}

TEST_F(AvatarMeshAssemblerTest, WithoutAnAvatarSystemItSaysSoAndMakesNothing)
{
    // Covers the fixture's swap with a null manager for the rest of this test. It is a local, so
    // it is undone before the fixture's own swap.
    const auto none = Core::Singleton<IAvatarManager>::Temp(std::shared_ptr<IAvatarManager>());
    EXPECT_EQ(Build(Placement("")), nullptr);
    EXPECT_EQ(Log.Containing("The AvatarManager or GmtManager is null - we cannot instantiate this avatar.").size(),
              1U);
}

TEST_F(AvatarMeshAssemblerTest, AMissingBotLookMakesNothing)
{
    EXPECT_EQ(Build(Placement("", "Nobody")), nullptr);
    EXPECT_EQ(Log.Containing("No avatar look Nobody").size(), 1U);
    EXPECT_EQ(Assembler.TransformMesh(), nullptr);
    // The unknown name is caught before any look is sent for loading.
    EXPECT_TRUE(Avatars.Looks.empty());
}

} // namespace
} // namespace Ruvadi::Avatar::Testing
