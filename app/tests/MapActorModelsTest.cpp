// The map characters' stand-in models as the real basic animated actor loads and plays them.

#include "standin/MapActorModels.h"

#include "animation/actor/BasicAnimatedActor.h"
#include "avatar/AvatarManager.h"
#include "avatar/AvatarMeshAssembler.h"
#include "avatar/AvatarSettings.h"
#include "avatar/api/IAvatarManager.h"
#include "core/Singleton.h"
#include "core/SystemManager.h"
#include "core/tests/LogCapture.h"
#include "engine/Bounds.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Material.h"
#include "engine/MeshDrawer.h"
#include "engine/MeshRenderer.h"
#include "engine/RendererComponent.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "map/entities/tests/CombatEntityTestKit.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "standin/AvatarAppContent.h"
#include "standin/AvatarContent.h"
#include "state/rules/GmtStore.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::App
{
namespace
{

using Animation::Actor::BasicAnimatedActor;
using AnimState = BasicAnimatedActor::AnimState;

Engine::AppInfo NoFirstScene()
{
    Engine::AppInfo app;
    app.FirstScene.clear();
    return app;
}

// One row of the parameterised test. The later members have defaults, so a row names only what
// differs: the Enemy row gives three strings and thereby expects 1.8 m, an empty preset and the
// look NONE.
struct ActorCase
{
    const char* Name;
    const char* ActorId;
    const char* ModelName; // the model's root below the actor
    float HeightM = 1.8f;
    const char* Preset = ""; // the avatar preset asked for
    // The look the avatar template built: the preset's (it shows its weapon choice) or the own player's (none).
    Protos::Gmt::PlayerAvatar_WeaponDisplayPreference Look = Protos::Gmt::PlayerAvatar_WeaponDisplayPreference::NONE;
};

class MapActorModelsTest : public testing::TestWithParam<ActorCase>
{
protected:
    // The body runs after every member is built, so the singleton swaps below are already in place
    // while content and templates are registered.
    MapActorModelsTest()
    {
        MapActorModels::RegisterContent(m_runtime);
        AvatarAppContent::RegisterMapContent(m_runtime);
        AvatarContent::Register(m_runtime);
        Avatar::AvatarManager::Observers observers;
        observers.Made = &AvatarAppContent::EquipModel;
        m_avatars.SetObservers(std::move(observers));
        Protos::Gmt::RuvadiGMTProto avatarConfig;
        avatarConfig.TemplateId = State::IGmtManager::KeyOf<Protos::Gmt::AvatarConfigValuesProto>(
            Avatar::AvatarManager::AVATAR_CONFIG_VALUES_ID);
        (void)avatarConfig.MutableAvatarConfigValues();
        // The abduction civilian's preset look, told apart from the own player's (none held) by its weapon choice.
        Protos::Gmt::RuvadiGMTProto civilian;
        civilian.TemplateId = State::IGmtManager::KeyOf<Protos::Gmt::PlayerAvatar>("Civilian_F_Casual_01");
        // This value is the mark the Civilian row looks for at the end of the test; with NONE here
        // the two avatar rows could not be told apart.
        civilian.MutableAvatar().WeaponDisplayPreference = Protos::Gmt::PlayerAvatar_WeaponDisplayPreference::RANGED;
        m_templates.SetTemplates({avatarConfig, civilian});
        // With a single weighted idle and a fidget chance of zero, no random choice can move the
        // actor out of the idle the test expects after 5 s.
        m_config->_idleWeightings = {{AnimState::Roster_Idle, 1}};
        m_config->_chanceOfFidgetAfterIdle = 0.0f;
    }
    // Each step advances the clock before the tick, so the tick already sees the new time.
    // Frames(50) is 50 steps of 0.1 s, or 5 s.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            m_clock->Advance(0.1);
            m_runtime.Tick();
        }
    }
    // Copies out the texts of captured errors and exceptions; lines of other types, such as
    // warnings, do not fail the test.
    [[nodiscard]] std::vector<std::string> Errors() const
    {
        std::vector<std::string> errors;
        for (const auto& line : m_log.Lines)
            if (line.Type == Engine::LogType::Error || line.Type == Engine::LogType::Exception)
                errors.push_back(line.Text);
        return errors;
    }

    // Members are built from top to bottom and destroyed in reverse, so the log exists before the
    // runtime and outlasts it.
    Core::Testing::LogCapture m_log;
    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime m_runtime{m_clock, NoFirstScene(), Engine::DeviceInfo{}};
    // Each Restore is declared after the object it installs, so it is destroyed first and the slot
    // stops pointing at that object while the object still lives. Keep this order when adding a
    // service.
    Core::Singleton<Engine::Runtime>::Restore m_runtimeSwap = Core::Singleton<Engine::Runtime>::Temp(m_runtime);
    Map::Entities::Testing::FakeContent m_content;
    Core::Singleton<Boot::Content::IAssetLoader>::Restore m_contentSwap =
        Core::Singleton<Boot::Content::IAssetLoader>::Temp(m_content);
    Core::SystemManager m_systems{m_clock};
    Core::Singleton<Core::ISystemManager>::Restore m_systemsSwap =
        Core::Singleton<Core::ISystemManager>::Temp(m_systems);
    // The templates, as the boot installs them: the avatar configuration alone, so the parts have no colours to apply.
    State::Rules::GmtStore m_templates;
    Core::Singleton<State::IGmtManager>::Restore m_templatesSwap =
        Core::Singleton<State::IGmtManager>::Temp(m_templates);
    Avatar::AvatarManager m_avatars;
    Core::Singleton<Avatar::IAvatarManager>::Restore m_avatarsSwap =
        Core::Singleton<Avatar::IAvatarManager>::Temp(m_avatars);
    // Empty again when the test ends, whatever AvatarContent::Register installs.
    Core::Singleton<Avatar::IAvatarSettings>::Restore m_settingsSwap =
        Core::Singleton<Avatar::IAvatarSettings>::Temp(std::shared_ptr<Avatar::IAvatarSettings>());
    std::shared_ptr<Animation::BAA_IdleFidgetConfig> m_config =
        std::make_shared<Animation::BAA_IdleFidgetConfig>("DefaultMapIdleFidgetConfig");
};

TEST_P(MapActorModelsTest, TheActorIsReadyAtOnceAndIdlesWithoutAnError)
{
    // Set before the actor exists, so it is in force for whatever the actor asks of the loader.
    m_content.Immediate = true;
    auto& parent = m_runtime.CreateObject("HeroParent");
    // Counting the callbacks catches a repeated ready call as well as a missing one.
    int ready = 0;
    auto* actor = BasicAnimatedActor::Instantiate(
        m_runtime, GetParam().ActorId, &parent.GetTransform(), {1.0f, 1.0f, 1.0f}, m_config, [&ready] { ++ready; },
        GetParam().Preset, nullptr, std::nullopt, BasicAnimatedActor::DEFAULT_FEATURE_ANIMS);
    ASSERT_NE(actor, nullptr);
    // Allows at most five frames, 0.5 s on the clock, and stops early once the actor is ready.
    for (int i = 0; i < 5 && !actor->IsReady(); ++i)
        Frames(1);
    ASSERT_TRUE(actor->IsReady()) << "nothing to preload: no wait for a load that never comes";
    EXPECT_EQ(ready, 1);
    ASSERT_NE(actor->GetMeshInstance(), nullptr);
    const Engine::GameObject* model = actor->GetMeshInstance()->Mesh();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->Name(), GetParam().ModelName);
    const auto* renderer = model->GetComponentInChildren<Engine::MeshDrawer>(Engine::IncludeInactive::Yes);
    ASSERT_NE(renderer, nullptr);
    // The actor is created at scale 1 under a fresh parent, so the world bounds give the body's
    // own height; for 1.8 m, anything from 1.75 to 1.85 passes.
    EXPECT_NEAR(Engine::RendererComponent::CombinedWorldBounds(*model).Size().y, GetParam().HeightM, 0.05f)
        << "the body's height in the actor's frame";

    // The requested state and the playing state differ here: the actor plays Idle, while the
    // criteria state keeps Roster_Idle.
    actor->SetAnimState(AnimState::Roster_Idle, Animation::OnAnimationEndBehavior::Loop);
    EXPECT_EQ(actor->CurrentStateId(), AnimState::Idle);
    EXPECT_EQ(actor->CurrentCriteriaState(), AnimState::Roster_Idle);
    ASSERT_NE(actor->CurrentAnimation(), nullptr);
    Frames(50); // 5 s: the 2 s idle clip ends twice and starts again
    EXPECT_EQ(actor->CurrentStateId(), AnimState::Idle);
    EXPECT_NE(actor->CurrentAnimation(), nullptr);
    EXPECT_TRUE(model->ActiveSelf());
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(Errors().empty()) << Errors().front();
    // The string_view compares characters, not pointers. The Civilian and OwnAvatar rows enter
    // here; they share actor id, model name and height, so the look is what separates them.
    if (std::string_view(GetParam().ActorId) == BasicAnimatedActor::PLAYER_AVATAR_ID)
    {
        // The look is read from the avatar template object, found by name in the runtime, not from
        // the model instance checked above.
        const Engine::GameObject* avatarTemplate = m_runtime.Find("ent_PlayerAvatar");
        ASSERT_NE(avatarTemplate, nullptr);
        const auto* assembler = avatarTemplate->GetComponent<Avatar::AvatarMeshAssembler>();
        ASSERT_NE(assembler, nullptr);
        EXPECT_EQ(assembler->AvatarData.WeaponDisplayPreference, GetParam().Look);
    }
}

// The last argument turns the row's Name into the test's suffix, as in "/Enemy", so names must be
// unique and hold only characters GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(
    Characters, MapActorModelsTest,
    testing::Values(ActorCase{"Enemy", "Gavrin", "Model Gavrin"}, ActorCase{"QuestHero", "Vexa", "Vexa"},
                    ActorCase{"Fallback", "DefaultMapHero", "DefaultMapHero"},
                    ActorCase{"Civilian", "PlayerAvatar", "[Cine_Player_Avatar_Instance - avatar instance]", 1.91f,
                              "Civilian_F_Casual_01", Protos::Gmt::PlayerAvatar_WeaponDisplayPreference::RANGED},
                    ActorCase{"OwnAvatar", "PlayerAvatar", "[Cine_Player_Avatar_Instance - avatar instance]", 1.91f}),
    [](const testing::TestParamInfo<ActorCase>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::App
