/*
 * Drives the loader that requests rig data through the content system and hands it to the
 * character parameters of the runtime. The fixture puts its own runtime and system manager in the
 * place of the global ones, so a loader built in a test works with them. Loading has two phases:
 * Startup reports that it is done at once, and the measures change in the frames that follow. The
 * tests therefore call Startup first and run frames before they look at the result.
 */
#include "animation/playback/CharacterParamsLoader.h"

#include "animation/api/CharacterParams.h"
#include "animation/playback/RigDataAsset.h"
#include "animation/playback/tests/RigTestModel.h"
#include "core/Singleton.h"
#include "core/SystemManager.h"
#include "core/tests/LogCapture.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <memory>

namespace Ruvadi::Animation::Playback
{
namespace
{

class CharacterParamsLoading : public testing::Test
{
protected:
    CharacterParamsLoading() { m_runtime->Tick(); }

    void Frame()
    {
        m_clock->Advance(1.0 / 30);
        m_runtime->Tick();
    }
    [[nodiscard]] CharacterParams& Params() { return m_runtime->Extension<CharacterParams>(); }

    Core::Testing::LogCapture m_log;
    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>(5000);
    std::shared_ptr<Engine::Runtime> m_runtime =
        std::make_shared<Engine::Runtime>(m_clock, Engine::AppInfo{}, Engine::DeviceInfo{});
    // Each swap is declared after the object it installs and is destroyed before it, so the global
    // is put back before the fixture lets go of that object.
    Core::Singleton<Engine::Runtime>::Restore m_runtimeSwap = Core::Singleton<Engine::Runtime>::Temp(m_runtime);
    std::shared_ptr<Core::SystemManager> m_manager = std::make_shared<Core::SystemManager>(m_clock);
    Core::Singleton<Core::ISystemManager>::Restore m_swap = Core::Singleton<Core::ISystemManager>::Temp(m_manager);
};

TEST_F(CharacterParamsLoading, StartsAfterTheContentSystemAndIsUpBeforeTheDataArrives)
{
    m_runtime->Content().Register(std::string(CharacterParamsLoader::RIG_DATA_PATH),
                                  std::make_shared<RigDataAsset>("RigTypeData", FixtureRigData()));
    CharacterParamsLoader loader;
    EXPECT_EQ(m_manager->DependenciesOf("character_params_loader"), std::vector<std::string>{"addressables_manager"});
    EXPECT_EQ(loader.Startup(0.0f), Core::RepeatCall::Done);
    // A measure that is not set reads as -1. Startup has answered Done by now, so Done does not
    // mean that the data has arrived.
    EXPECT_FLOAT_EQ(Params().GetRigFloat(AnimationRigType::Tall, RigDefKey::ArmLength), -1.0f);
    // The answer needs frames to come in; three of 1/30 s are enough.
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_FLOAT_EQ(Params().GetRigFloat(AnimationRigType::Tall, RigDefKey::ArmLength), 0.55f);
    EXPECT_FLOAT_EQ(Params().GetHumanScale(AnimationRigType::Tall, AnimationRigType::Medium), 1.10f);
    EXPECT_EQ(loader.Shutdown(0.0f), Core::RepeatCall::Done);
}

TEST_F(CharacterParamsLoading, AMissingOrEmptyAssetIsOneErrorAndLeavesTheMeasuresUnset)
{
    struct Row
    {
        const char* Name;
        bool Registered;
    };
    // The order of the rows matters: they share one runtime, and once the second row has
    // registered its asset the path is no longer missing.
    for (const Row row : {Row{"Missing", false}, Row{"Empty", true}})
    {
        SCOPED_TRACE(row.Name);
        // The capture outlives a row, so it is emptied to let the count of one error hold for each
        // row.
        m_log.Lines.clear();
        if (row.Registered)
            m_runtime->Content().Register(std::string(CharacterParamsLoader::RIG_DATA_PATH),
                                          std::make_shared<RigDataAsset>("RigTypeData", nullptr));
        CharacterParamsLoader loader;
        EXPECT_EQ(loader.Startup(0.0f), Core::RepeatCall::Done);
        for (int i = 0; i < 3; ++i)
            Frame();
        EXPECT_EQ(m_log.Containing("Failed to load RigData from addressable CharacterParameter_RigTypeData").size(),
                  1u);
        EXPECT_FLOAT_EQ(Params().GetRigFloat(AnimationRigType::Medium, RigDefKey::LegLength), -1.0f);
        // Between unset rigs the ratio is 1, which leaves a length multiplied by it unchanged,
        // unlike the -1 of a single measure.
        EXPECT_FLOAT_EQ(Params().GetLegLengthRatio(AnimationRigType::Tall, AnimationRigType::Medium), 1.0f);
    }
}

TEST_F(CharacterParamsLoading, AnAnswerAfterTheLoaderIsGoneIsIgnored)
{
    m_runtime->Content().Register(std::string(CharacterParamsLoader::RIG_DATA_PATH),
                                  std::make_shared<RigDataAsset>("RigTypeData", FixtureRigData()));
    {
        // The inner scope destroys the loader without a Shutdown while its request is still open.
        CharacterParamsLoader loader;
        EXPECT_EQ(loader.Startup(0.0f), Core::RepeatCall::Done);
    }
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_FLOAT_EQ(Params().GetRigFloat(AnimationRigType::Tall, RigDefKey::ArmLength), -1.0f);
}

} // namespace
} // namespace Ruvadi::Animation::Playback
