#include "animation/api/AnimatedNavigation.h"
#include "animation/playback/AnimatedNavigation.h"
#include "animation/playback/AnimationComponentsFactory.h"
#include "avatar/api/AvatarHelper.h"
#include "avatar/api/EvtAvatarDataUpdated.h"
#include "avatar/mesh/IAttachPointProvider.h"
#include "avatar/mesh/IMeshAssembler.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/Bounds.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/TextAsset.h"
#include "engine/Transform.h"
#include "map/api/ITeamUpMapAvatarManager.h"
#include "map/avatar/AvatarMapEntity.h"
#include "map/cameras/CameraComponentData.h"
#include "protocol/gamerpc/TeamUpServiceRpc.msg.h"
#include "standin/AvatarAppContent.h"
#include "state/api/EvtInventoryReceived.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::App
{
namespace
{

Engine::AppInfo NoFirstScene()
{
    Engine::AppInfo app;
    app.FirstScene.clear();
    return app;
}

class AvatarStandInsTest : public testing::Test
{
protected:
    // The order of these members matters: the runtime is built from the clock, and the swap refers
    // to the runtime, so it must be undone before the runtime is destroyed.
    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime m_runtime{m_clock, NoFirstScene(), Engine::DeviceInfo{}};
    Core::Singleton<Engine::Runtime>::Restore m_runtimeSwap = Core::Singleton<Engine::Runtime>::Temp(m_runtime);
};

TEST_F(AvatarStandInsTest, TheMapAvatarTemplateCarriesTheAvatarEntity)
{
    AvatarAppContent::RegisterMapContent(m_runtime);
    auto load = m_runtime.Content().LoadAsync<Engine::ObjectTemplate>(Avatar::AvatarHelper::kMapAvatarAddress);
    // LoadAsync only starts the load; the result is read after two ticks, and a null one stops the
    // test before it is dereferenced.
    m_runtime.Tick();
    m_runtime.Tick();
    ASSERT_NE(load.Result(), nullptr);
    Engine::GameObject& made = load.Result()->Instantiate(m_runtime);
    EXPECT_NE(made.GetComponent<Map::Avatar::AvatarMapEntity>(), nullptr);
    // Without the animation library the navigation only keeps the destinations.
    const auto* navigation = made.GetComponent<Animation::AnimatedNavigation>();
    ASSERT_NE(navigation, nullptr);
    // GetComponent also accepts a derived class, so the exact dynamic type is compared: the
    // playback navigation would pass the null check above but fail here.
    EXPECT_EQ(typeid(*navigation), typeid(Animation::AnimatedNavigation));
    load.Release();
}

TEST_F(AvatarStandInsTest, WithTheAnimationLibraryTheMapAvatarWalksWithItsNavigationAnimation)
{
    Animation::Playback::AnimationComponentsFactory parts;
    // Swapped in before the content is registered and kept until after Instantiate, so the factory
    // is there whichever step looks for it. The swap is declared after the factory and is
    // therefore undone before the factory goes away.
    const auto partsSwap = Core::Singleton<Animation::IAnimationComponents>::Temp(parts);
    AvatarAppContent::RegisterMapContent(m_runtime);
    auto load = m_runtime.Content().LoadAsync<Engine::ObjectTemplate>(Avatar::AvatarHelper::kMapAvatarAddress);
    m_runtime.Tick();
    m_runtime.Tick();
    ASSERT_NE(load.Result(), nullptr);
    Engine::GameObject& made = load.Result()->Instantiate(m_runtime);
    const auto* navigation = made.GetComponent<Animation::AnimatedNavigation>();
    ASSERT_NE(navigation, nullptr);
    // The component is found through its base type, as in the test above; the cast shows that this
    // time the playback class was made.
    EXPECT_NE(dynamic_cast<const Animation::Playback::AnimatedNavigation*>(navigation), nullptr);
    EXPECT_NE(made.GetComponent<Map::Avatar::AvatarMapEntity>(), nullptr);
    load.Release();
}

TEST_F(AvatarStandInsTest, TheEditorCameraIsAnInactiveRigWithACameraDescriptionAndItsStateTags)
{
    AvatarAppContent::RegisterEditorCamera(m_runtime);
    auto rig = m_runtime.Content().LoadAsync<Engine::GameObject>(AvatarAppContent::kEditorCamera);
    auto tags = m_runtime.Content().LoadAsync<Engine::TextAsset>(AvatarAppContent::kEditorCameraStateTags);
    m_runtime.Tick();
    m_runtime.Tick();
    ASSERT_NE(rig.Result(), nullptr);
    EXPECT_FALSE(rig.Result()->ActiveSelf()) << "a template: only its instances show";
    // The rig itself is inactive, so the search has to be told to include inactive objects.
    EXPECT_NE(rig.Result()->GetComponentInChildren<Map::Cameras::CameraComponentData>(Engine::IncludeInactive::Yes),
              nullptr);
    ASSERT_NE(tags.Result(), nullptr);
    // The quotes are part of the search text, so a longer tag that merely contains this name
    // doesn't match.
    EXPECT_NE(tags.Result()->Text().find("\"FULL_BODY_CAMERA\""), std::string::npos);
    rig.Release();
    tags.Release();
}

TEST_F(AvatarStandInsTest, TheFallbackHeroIsABlueCapsuleReadyToIdle)
{
    AvatarAppContent::RegisterMapContent(m_runtime);
    auto load = m_runtime.Content().LoadAsync<Engine::GameObject>("ent_DefaultMapHero");
    m_runtime.Tick();
    m_runtime.Tick();
    ASSERT_NE(load.Result(), nullptr);
    auto* assembler = load.Result()->GetComponent<Avatar::Mesh::IMeshAssembler>();
    ASSERT_NE(assembler, nullptr);
    auto& parent = m_runtime.CreateObject("Parent");
    // The loaded object only carries the assembler; the visible hero is a separate instance, made
    // here under a parent created for the test.
    auto hero = assembler->CreateInstance(Avatar::Mesh::AbstractMeshData({}, {}, &parent.GetTransform()), std::nullopt);
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(hero->Mesh(), nullptr);
    const auto* renderer = hero->Mesh()->GetComponentInChildren<Engine::MeshRenderer>(Engine::IncludeInactive::Yes);
    ASSERT_NE(renderer, nullptr);
    const Engine::Color colour = renderer->GetMaterial()->GetColor(Engine::Material::kMainColor);
    // Channels are floats from 0 to 1, and 220 / 255 may come back as slightly less than 220 after
    // scaling. Rounding absorbs that, where a plain cast to an integer would give 219.
    EXPECT_EQ(std::lround(colour.b * 255.0f), 220);
    EXPECT_EQ(std::lround(colour.r * 255.0f), 40);
    EXPECT_NEAR(renderer->WorldBounds().Size().y, AvatarAppContent::kHeroHeightM, 1e-3f);
    load.Release();
}

TEST(AvatarRoad, LinesNameTheFeaturesAndCounts)
{
    struct Case
    {
        State::FeatureState Feature;
        const char* Name;
    };
    // The third row combines two bits into 72 and expects both names joined by a bar, while None
    // has a name of its own rather than giving empty text.
    for (const Case& c : {Case{State::FeatureState::Map, "Map"}, Case{State::FeatureState::None, "None"},
                          Case{static_cast<State::FeatureState>(64 | 8), "Combat|Map"},
                          Case{State::FeatureState::PlayerProfile, "PlayerProfile"}})
        EXPECT_EQ(AvatarAppContent::FeatureName(c.Feature), c.Name);
    // The two counts are printed in argument order, part sets before atlases, and the wording
    // stays plural even for 1.
    EXPECT_EQ(AvatarAppContent::ReadyLine("p1", State::FeatureState::Map, 3, 1),
              "avatar p1: Map instance ready, 3 part sets, baked into 1 atlases");
    EXPECT_EQ(AvatarAppContent::LookLine(false), "avatar: look repaired");
    EXPECT_EQ(AvatarAppContent::SaveLine("SUCCESS"), "avatar: UPDATE_AVATAR -> SUCCESS");
}

// The team-up manager as the stand-in's calls reach it.

} // namespace
} // namespace Ruvadi::App
