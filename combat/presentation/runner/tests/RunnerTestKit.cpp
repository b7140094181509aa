/*
 * Brings a runner up on the test scene in steps and takes it down again. SetUp lends the runtime,
 * adapter and loader to the locator and builds the scene. StartRunner has to come next, because
 * LoadScene waits for that runner to start the simulation and MakeFriendly hands it the player's
 * side.
 */
#include "combat/presentation/runner/tests/RunnerTestKit.h"

namespace Ruvadi::Combat::Presentation::Testing
{

void RunnerFixture::SetUp()
{
    m_runtime = std::make_shared<Engine::Runtime>(m_clock, Engine::AppInfo{}, Engine::DeviceInfo{});
    m_runtimeSlot = Ruvadi::Core::Singleton<Engine::Runtime>::Temp(m_runtime);
    m_adapterSlot = Ruvadi::Core::Singleton<ICombatAdapter>::Temp(m_adapter);
    m_loaderSlot = Ruvadi::Core::Singleton<Boot::Content::IAssetLoader>::Temp(
        std::make_shared<Boot::Content::AssetLoader>(m_runtime->Content()));
    m_scene = std::make_unique<TestCombatScene>(*m_runtime);
}

void RunnerFixture::TearDown()
{
    m_runner.reset();
    m_runtime->Tick(); // the runner's fight objects go in the next frame's queue
    m_scene.reset();
}

void RunnerFixture::StartRunner(std::shared_ptr<G::CombatCoreDataProto> record)
{
    m_runner = std::make_unique<CombatRunner>(record, G::CombatConstantsProto{}, RunnerTestLog());
    m_runner->Start(false);
}

void RunnerFixture::LoadScene()
{
    m_scene->Announce();
    // Stops at the first frame that starts the simulation, after 3 at the latest. The check below
    // wants exactly one start, so a second start fails as well as none.
    for (int frame = 0; frame < 3 && m_adapter->Starts == 0; ++frame)
    {
        m_clock->Advance(1.0 / 30);
        m_runtime->Tick();
    }
    ASSERT_EQ(m_adapter->Starts, 1) << "the simulation starts once the scene and its actor views are in";
}

CombatFriendlyPlayer& RunnerFixture::MakeFriendly()
{
    // Each array has two entries, one for each hero of m_team.
    const int maxOb[] = {10, 10};
    const int maxChar[] = {5, 5};
    const int startChar[] = {0, 0};
    const int startOb[] = {0, 0};
    auto friendly = std::make_shared<CombatFriendlyPlayer>(m_team, 4, maxOb, maxChar, startChar, startOb,
                                                           RunnerTestLog(), *m_runner, m_runner->SideContent());
    // The reference is taken before the move, which leaves the local pointer null. It stays valid
    // while the runner keeps the side.
    CombatFriendlyPlayer& side = *friendly;
    m_runner->SetFriendlyActorPlayer(std::move(friendly));
    m_runner->SetCurrentTurn(&m_team);
    return side;
}

void RunnerFixture::Frame(float seconds)
{
    m_clock->Advance(seconds);
    m_runtime->Tick();
    m_frames.Frame(seconds);
}

} // namespace Ruvadi::Combat::Presentation::Testing
