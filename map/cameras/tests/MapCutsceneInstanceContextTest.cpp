// The map cinematic's play context (one model per actor role) and the hero criterion of the incident's hero model.

#include "map/cameras/MapCutsceneInstanceContext.h"

#include "core/LogGroup.h"
#include "core/tests/LogCapture.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "map/cameras/MapHeroIDCriteriaState.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace Ruvadi::Map::Cameras
{
namespace
{

// Created during static initialisation, before a test runs. The reference itself is not read,
// hence maybe_unused.
[[maybe_unused]] const Core::LogGroup& s_contextLog =
    Core::LogGroup::Create(MapCutsceneInstanceContext::kLogGroup, Core::LogLevel::Error);

class MapCutsceneInstanceContextTest : public testing::Test
{
protected:
    static Engine::AppInfo NoFirstScene()
    {
        Engine::AppInfo app;
        app.FirstScene.clear();
        return app;
    }

    // Declared first, so the capture exists before the runtime is built and is destroyed after it.
    Core::Testing::LogCapture m_log;
    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime m_runtime{m_clock, NoFirstScene(), Engine::DeviceInfo{}};
    Engine::GameObject& m_avatar = m_runtime.CreateObject("avatar model");
    Engine::GameObject& m_hero = m_runtime.CreateObject("hero model");
};

TEST_F(MapCutsceneInstanceContextTest, EachRoleGetsOneModelAndASecondIsRefused)
{
    MapCutsceneInstanceContext context;
    EXPECT_TRUE(context.AddReplacement(ActorRole::Avatar, &m_avatar));
    EXPECT_TRUE(context.AddReplacement(ActorRole::ChosenCharacter, &m_hero));
    // The role is already taken: the first model stays, as the lookup below shows, and the logged
    // line names the model that holds the role, not the one refused.
    EXPECT_FALSE(context.AddReplacement(ActorRole::Avatar, &m_hero));
    EXPECT_FALSE(context.AddReplacement(ActorRole::NONE, nullptr));

    EXPECT_EQ(context.GetRoleReplacement(ActorRole::Avatar), &m_avatar);
    EXPECT_EQ(context.GetRoleReplacement(ActorRole::ChosenCharacter), &m_hero);
    EXPECT_EQ(context.GetRoleReplacement(ActorRole::NONE), nullptr);
    EXPECT_EQ(m_log.Containing("already has model avatar model").size(), 1u);

    context.Dispose();
    // Dispose empties a filled role, and the second call checks that disposing twice is allowed.
    EXPECT_EQ(context.GetRoleReplacement(ActorRole::Avatar), nullptr);
    context.Dispose();
}

// One comparison against HERO_Ferro. An empty Current stands for no state at all, which reaches
// the criterion as a null pointer and not as an empty id.
struct CriterionCase
{
    std::string Name;
    std::optional<std::string> Current;
    bool Valid;
};

class MapHeroIDCriteriaTest : public testing::TestWithParam<CriterionCase>
{
};

TEST_P(MapHeroIDCriteriaTest, MatchesTheSameCharacterIdExactly)
{
    const CriterionCase& c = GetParam();
    const MapHeroIDCriteriaState wanted("HERO_Ferro");
    // Declared outside the condition so that the pointer passed below still refers to a living
    // object.
    std::optional<MapHeroIDCriteriaState> current;
    if (c.Current)
        current.emplace(*c.Current);
    EXPECT_EQ(wanted.IsStateValid(current ? &*current : nullptr), c.Valid);
}

// The match is case-sensitive: hero_ferro differs from HERO_Ferro in case alone and still fails.
// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Criteria, MapHeroIDCriteriaTest,
                         testing::Values(CriterionCase{"Same", "HERO_Ferro", true},
                                         CriterionCase{"OtherHero", "HERO_Vessa", false},
                                         CriterionCase{"OtherCase", "hero_ferro", false},
                                         CriterionCase{"None", std::nullopt, false}),
                         [](const testing::TestParamInfo<CriterionCase>& info) { return info.param.Name; });

TEST(MapHeroIDCriteria, SetStateTakesTheNewHero)
{
    MapHeroIDCriteriaState state("HERO_Ferro");
    const MapHeroIDCriteriaState next("HERO_Vessa");
    state.SetState(&next);
    EXPECT_EQ(state.CharacterID(), "HERO_Vessa");
    // A null state is ignored: the id taken from the last real state stays and is not cleared.
    state.SetState(nullptr);
    EXPECT_EQ(state.CharacterID(), "HERO_Vessa");
}

} // namespace
} // namespace Ruvadi::Map::Cameras
