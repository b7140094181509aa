/*
 * Builds a small combat scene in code and supplies the task names that the recording adapter
 * writes. The constructor registers the two actor view templates with the runtime's content,
 * creates the environment root and its children, and points the settings component at them. The
 * settings object stays inactive until Announce switches it on, so the runner hears of the scene
 * only when a test asks for it.
 */
#include "combat/presentation/runner/tests/RunnerSceneKit.h"

#include "protocol/runtime/EnumNames.h"

namespace Ruvadi::Combat::Presentation::Testing
{

std::string RecordingAdapter::Name(G::CCOTaskType type)
{
    return Ruvadi::Protocol::EnumNameOrNumber(type);
}

TestCombatScene::TestCombatScene(Engine::Runtime& runtime)
{
    // Each factory captures only the name pointer, by value, so it can be called long after this
    // constructor has returned. The names are static constants.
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
    // Moves the opponent's board 6 units along z, so the two boards do not share one place.
    opponent.GetTransform().LocalPosition = {0, 0, 6};
    friendly.AddComponent<CombatBoardView>();
    opponent.AddComponent<CombatBoardView>();
    auto& input = child("CombatInput");
    m_canvas = &child("CombatCanvas");
    m_canvas->SetActive(false);
    auto& rig = child("CombatCamera");
    rig.AddComponent<CombatCamera>();
    m_settingsObject = &child("CombatVisualsSettings");
    // Made inactive before the component is added. Otherwise the settings could announce
    // themselves while the fields below are still null.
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

} // namespace Ruvadi::Combat::Presentation::Testing
