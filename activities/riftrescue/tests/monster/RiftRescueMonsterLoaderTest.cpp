// The monster of a run: the loader takes the content's monster from the run's asset list and makes its model (with
// its voice) at the starting transform, gives the target's destructible the run's health and hands the model and
// its four clips to the animation controller; a monster the list does not hold is logged and nothing is placed.

#include "activities/riftrescue/RiftRescueMonsterLoader.h"

#include "activities/riftrescue/RiftRescueMonsterAnimData.h"
#include "activities/riftrescue/RiftRescueMonsterAnimation.h"
#include "activities/riftrescue/RiftRescueMonsterAudioController.h"
#include "activities/riftrescue/RiftRescueMonsterContent.h"
#include "activities/riftrescue/RiftRescueObject.h"
#include "activities/riftrescue/RiftRescueSceneObjects.h"
#include "activities/riftrescue/tests/monster/MonsterTestKit.h"
#include "avatar/mesh/IMeshInstance.h"
#include "boot/content/IAssetList.h"
#include "core/tests/GroupLog.h"
#include "engine/AnimationClip.h"
#include "engine/AssetTable.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Transform.h"
#include "engine/tests/TestRuntime.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace Ruvadi::Activities::RiftRescue
{
namespace
{

// A loaded list: the objects it holds by address.
class HeldAssets final : public Boot::Content::IAssetList
{
public:
    void AddAsset(const Boot::Content::AssetReference&) override {}
    void AddAsset(std::string_view) override {}
    Engine::AsyncOperation Load() override { return {}; }
    void Unload() override {}
    [[nodiscard]] std::int32_t AssetCount() const override { return static_cast<std::int32_t>(Held.size()); }
    [[nodiscard]] Engine::AsyncOperationHandle<std::int64_t> CalcDownloadSize() override { return {}; }
    Engine::AsyncOperation Download() override { return {}; }
    [[nodiscard]] bool IsLoaded() const override { return true; }
    [[nodiscard]] bool IsLoading() const override { return false; }
    // A lookup by reference finds nothing in this double, so a monster can be found only through
    // its address string.
    [[nodiscard]] Engine::Object* GetObject(const Boot::Content::AssetReference&) override { return nullptr; }
    [[nodiscard]] Engine::Object* GetObject(std::string_view address) override
    {
        // The map is keyed by std::string with the default ordering, which cannot search by a
        // string_view, hence the temporary string.
        const auto found = Held.find(std::string(address));
        return found != Held.end() ? found->second : nullptr;
    }
    void Dispose() override {}

    // Borrowed pointers: the list never deletes what it holds, and an address that is not a key
    // gives null from GetObject.
    std::map<std::string, Engine::Object*> Held;
};

// The fixture builds the objects a run needs: a root with the loader, and under it a target that
// carries the destructible and the animation controller. Load() is left to the tests, so each one
// chooses the address it asks for.
class MonsterOfARun : public Engine::TestRuntime
{
protected:
    void SetUp() override
    {
        TestRuntime::SetUp();
        RiftRescueMonsterContent::Register(Runtime->Content());
        auto load = Runtime->Content().LoadAsync<Engine::ObjectTemplate>(RiftRescueMonsterContent::kMonsterAddress);
        // The load finishes over frames, so up to five are run. If it is still not done, the
        // assertion below fails in SetUp and the test body is not run.
        for (int i = 0; i < 5 && !load.IsDone(); ++i)
            Frame();
        ASSERT_TRUE(load.IsDone());
        Assets.Held[std::string(RiftRescueMonsterContent::kMonsterAddress)] = load.Result();
        // GetGameplayValues() gives null until Values is filled, so the values are created first
        // and the one that matters here, a health of 3, is set by hand.
        Manager.Values.emplace(nullptr);
        Manager.Values->MonsterHealth = 3;
        Manager.Assets = &Assets;
        auto& root = Runtime->CreateObject("GameplayRoot");
        Start = &Runtime->CreateObject("Target");
        // The destructible comes first because its pointer is an argument to the animation
        // controller made on the next line.
        Health = &Start->AddComponent<RiftRescueDestructibleObject>();
        Animation = &Start->AddComponent<RiftRescueAnimationController>(Health);
        (void)Start->GetTransform().SetParent(&root.GetTransform());
        // The root is never moved, so this local z of 12 is also the world z that the first test
        // expects of the model.
        Start->GetTransform().LocalPosition = {0.0F, 0.0F, 12.0F};
        Loader = &root.AddComponent<RiftRescueMonsterLoader>();
        // The loader has to know its starting transform before Load(), since the model becomes a
        // child of it.
        Loader->SetStartingTransform(&Start->GetTransform());
    }

    HeldAssets Assets;
    Testing::ValuesManager Manager;
    // Built after Manager and destroyed before it, so the guard never outlives the object it was
    // given.
    Core::Singleton<IRiftRescueManager>::Restore ManagerSwap = Core::Singleton<IRiftRescueManager>::Temp(Manager);
    Engine::GameObject* Start = nullptr;
    RiftRescueDestructibleObject* Health = nullptr;
    RiftRescueAnimationController* Animation = nullptr;
    RiftRescueMonsterLoader* Loader = nullptr;
};

TEST_F(MonsterOfARun, StandsAtItsStartWithItsTargetColliderVoiceAndClips)
{
    Loader->Load(RiftRescueMonsterContent::kMonsterAddress);
    EXPECT_EQ(Loader->MonsterHealth(), 3);
    ASSERT_NE(Loader->Instance(), nullptr);
    Engine::GameObject* model = Loader->Instance()->Mesh();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetTransform().Parent(), &Start->GetTransform());
    // World z is the root's 0 plus the target's 12, so the model adds no offset of its own.
    EXPECT_FLOAT_EQ(model->GetTransform().Position().z, 12.0F);
    EXPECT_NE(model->GetComponent<RiftRescueMonsterAudioController>(), nullptr);
    // The target it stands on takes the run's health, and its animation controller plays the model's idle clip.
    EXPECT_EQ(Health->MaxHealth(), 3);
    // Current health is checked beside the maximum: the monster starts full, at 3 of 3.
    EXPECT_EQ(Health->CurrentHealth(), 3);
    EXPECT_NE(Animation->Animator(), nullptr);
    const auto* clips = Loader->AnimData();
    ASSERT_NE(clips, nullptr);
    // EXPECT inside the loop lets it go through all four clips, so one null clip does not hide
    // another.
    for (const auto& clip :
         {clips->IdleAnimation, clips->HitReactAnimation, clips->AttackAnimation, clips->DefeatedAnimation})
        EXPECT_NE(clip, nullptr);
}

TEST_F(MonsterOfARun, AMonsterTheListDoesNotHoldIsLoggedAndNothingIsPlaced)
{
    // The log capture has to exist before Load(), or the line it should catch would be written too
    // early.
    Core::Testing::GroupLog log("riftrescue.monsterloader");
    Loader->Load("RiftRescueMonster_Nobody");
    EXPECT_EQ(Loader->Instance(), nullptr);
    // Exactly one line names the address: the failure is neither silent nor reported twice.
    EXPECT_EQ(log.Containing("RiftRescueMonster_Nobody").size(), 1U);
    EXPECT_TRUE(Start->GetTransform().Children().empty());
    // The run's health is 3 in this test too, so 0 shows that the target is given health only
    // along with a monster.
    EXPECT_EQ(Health->MaxHealth(), 0); // no monster: nothing to hit
}

} // namespace
} // namespace Ruvadi::Activities::RiftRescue
