#include "combat/presentation/runner/tests/RunnerTestKit.h"

#include "protocol/runtime/EnumNames.h"

namespace Ruvadi::Combat::Presentation::Testing
{

std::string RecordingAdapter::Name(G::CCOTaskType type)
{
    return Ruvadi::Protocol::EnumNameOrNumber(type);
}

TestCombatScene::TestCombatScene(Engine::Runtime& runtime)
{
    for (const char* view : {kFriendlyView, kEnemyView})
        runtime.Content().Register(view,
                                   [view](Engine::Runtime& r) -> Engine::GameObject&
                                   {
                                       auto& object = r.CreateObject(view, &r.PersistentScene());
                                       object.AddComponent<ActorVisuals>();
                                       return object;
                                   });
    auto& root = runtime.CreateObject("Env_Test");
    const auto child = [&runtime, &root](const char* name) -> Engine::GameObject&
    {
        auto& object = runtime.CreateObject(name);
        object.GetTransform().SetParent(&root.GetTransform());
        return object;
    };
    auto& friendly = child("FriendlyBoardView");
    auto& opponent = child("OpponentBoardView");
    opponent.GetTransform().LocalPosition = {0, 0, 6};
    friendly.AddComponent<CombatBoardView>();
    opponent.AddComponent<CombatBoardView>();
    auto& input = child("CombatInput");
    m_canvas = &child("CombatCanvas");
    m_canvas->SetActive(false);
    auto& rig = child("CombatCamera");
    rig.AddComponent<CombatCamera>();
    m_settingsObject = &child("CombatVisualsSettings");
    m_settingsObject->SetActive(false);
    m_settings = &m_settingsObject->AddComponent<CombatVisualsSettings>();
    m_settings->FriendlyBoardView = &friendly;
    m_settings->OpponentBoardView = &opponent;
    m_settings->FriendlyActorRoot = &child("FriendlyActorRoot");
    m_settings->OpponentActorRoot = &child("OpponentActorRoot");
    m_settings->InputManager = &input;
    m_settings->CombatUICanvas = m_canvas;
    m_settings->CombatMainCamera = &rig;
    m_settings->FriendlyActorViewModel = Boot::Content::AssetReference{kFriendlyView, {}};
    m_settings->EnemyActorViewModel = Boot::Content::AssetReference{kEnemyView, {}};
    m_settings->CombatCameraStateTags = {"Cam_None", "Cam_Approach"};
}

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
    for (int frame = 0; frame < 3 && m_adapter->Starts == 0; ++frame)
    {
        m_clock->Advance(1.0 / 30);
        m_runtime->Tick();
    }
    ASSERT_EQ(m_adapter->Starts, 1) << "the simulation starts once the scene and its actor views are in";
}

CombatFriendlyPlayer& RunnerFixture::MakeFriendly()
{
    const int maxOb[] = {10, 10};
    const int maxChar[] = {5, 5};
    const int startChar[] = {0, 0};
    const int startOb[] = {0, 0};
    auto friendly = std::make_shared<CombatFriendlyPlayer>(m_team, 4, maxOb, maxChar, startChar, startOb,
                                                           RunnerTestLog(), *m_runner, m_runner->SideContent());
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
