#include "roads/combat/CombatStageRoad.h"

#include "app/common/AppLog.h"
#include "avatar/mesh/AttachPoint.h"
#include "avatar/mesh/AttachPointProvider.h"
#include "avatar/mesh/IMeshInstance.h"
#include "combat/core/CoreEvents.h"
#include "combat/core/FightAssembly.h"
#include "combat/core/IEntity.h"
#include "combat/core/Session.h"
#include "combat/presentation/api/ICombatVisualsManager.h"
#include "combat/presentation/board/CharacterVisuals.h"
#include "combat/presentation/board/CombatBlendTimes.h"
#include "combat/presentation/board/CombatBoard.h"
#include "combat/presentation/board/CombatBoardView.h"
#include "combat/presentation/board/CombatCamera.h"
#include "combat/presentation/board/CombatCharacter.h"
#include "combat/presentation/board/EnemyActor.h"
#include "combat/presentation/encounters/CombatVisualsSettings.h"
#include "combat/presentation/runner/CombatFriendlyPlayer.h"
#include "combat/presentation/runner/CombatOpponentPlayer.h"
#include "combat/presentation/runner/CombatSideContent.h"
#include "combat/presentation/runner/Command.h"
#include "combat/presentation/ui/CombatGestureInput.h"
#include "combat/presentation/ui/CombatInputManager.h"
#include "core/Format.h"
#include "core/LogGroup.h"
#include "core/StaticCh.h"
#include "core/Utf8.h"
#include "engine/AnimationClip.h"
#include "engine/AssetTable.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputScript.h"
#include "engine/ui/InputState.h"
#include "roads/combat/FightRoad.h"

#include <cmath>
#include <cstdio>
#include <utility>

namespace Ruvadi::App
{

namespace
{

using namespace Combat::Presentation;
namespace CoreCombat = Combat::Core;
using Team = Protos::Gmt::Combat::CombatTeam;

constexpr const char* kObjectName = "[combat-stage]";

const Ruvadi::Core::LogGroup& StageLog()
{
    static const Ruvadi::Core::LogGroup& s_log =
        Ruvadi::Core::LogGroup::Create("combat.stage", Ruvadi::Core::LogLevel::Error);
    return s_log;
}

std::string Fixed(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

template <typename Small> std::vector<int> Ints(const Small& values)
{
    return {values.begin(), values.end()};
}

Engine::GameObject* ModelOf(const CombatCharacter& character)
{
    const CharacterVisuals* visuals = character.Visuals();
    const Avatar::Mesh::IMeshInstance* instance = visuals != nullptr ? visuals->MeshInstance() : nullptr;
    return instance != nullptr ? instance->Mesh() : nullptr;
}

} // namespace

CombatStageRoad::CombatStageRoad() : Road(kStep) {}

CombatStageRoad::~CombatStageRoad() = default;

void CombatStageRoad::Attach(Engine::Runtime& runtime, const AppOptions& options)
{
    if (options.CombatStage.empty())
        return;
    auto& road = runtime.CreateObject(kObjectName, &runtime.PersistentScene()).AddComponent<CombatStageRoad>();
    road.m_fight = options.CombatStage;
}

void CombatStageRoad::OnDestroy()
{
    // The sides' characters go before the board and the simulation they refer to.
    m_subscriptions.Dispose();
    for (const auto& hidden : m_hiddenCanvases)
        if (auto* canvas = hidden.Get())
            canvas->SetEnabled(true);
    m_friendly.reset();
    m_opponents.reset();
    m_board.reset();
    m_session.reset();
    m_lease.reset();
}

CombatActor* CombatStageRoad::FriendlyPlayer()
{
    return m_friendly.get();
}

const Animation::Events::PropCategoryToAnimKitMap* CombatStageRoad::AnimKitMap() const
{
    const auto* visuals = Ruvadi::Core::Singleton<ICombatVisualsManager>::Get(); // none: the default kits
    return visuals != nullptr ? visuals->CombatAnimKitMap() : nullptr;
}

void CombatStageRoad::Fail(const std::string& why)
{
    if (Finished())
        return;
    const std::string line = Ruvadi::Core::Format("combat stage {0}: {1}", Ruvadi::Core::Echo(m_fight), why);
    AppLog().Error("{0}", line);
    Finish(line);
}

void CombatStageRoad::LateUpdate()
{
    if (Finished())
        return;
    Engine::Runtime& runtime = GetRuntime();
    switch (m_step)
    {
    case Step::ForLanding:
        if (Landed())
            Build();
        return;
    case Step::ForViews:
        if (m_viewLoads > 0)
            return;
        if (m_content.FriendlyActorViewTemplate == nullptr || m_content.EnemyActorViewTemplate == nullptr)
            return Fail("the actor view templates did not load");
        StartFight();
        return;
    case Step::ForReady:
    {
        const auto characters = Characters();
        bool ready = !characters.empty();
        for (const CombatCharacter* character : characters)
            ready = ready && character->IsCharacterReady();
        if (ready)
        {
            HideOtherInterfaces();
            // As the intro leaves them: every character at rest on its board point, facing its target.
            for (CombatCharacter* character : characters)
                if (CharacterVisuals* visuals = character->Visuals())
                    visuals->SetTransform(visuals->GetRestingXform());
            PrintPlaced();
            PrintReady();
            ScriptGestures();
            return;
        }
        if (runtime.FrameCount() - m_waitFrom > kReadyWithinFrames)
            Fail(Ruvadi::Core::Format("the characters were not ready {0} frames after their set-up",
                                      kReadyWithinFrames));
        return;
    }
    case Step::ForGestures:
        WatchCommands();
        if (runtime.FrameCount() < m_gesturesEnd)
            return;
        if (m_gestures.size() < 2)
            return Fail("the scripted gestures gave no commands");
        PrintScreenPoints();
        AppLog().Info("combat stage: ready");
        Finish();
        return;
    }
}

void CombatStageRoad::Build()
{
    auto built = FightRoad::BuildFight(m_fight);
    if (!built)
        return Fail(built.Error().Message);
    m_built = std::make_unique<CoreCombat::BuiltFight>(std::move(*built));
    if (!StartScene(*m_built))
        return;

    // The actor view templates come from the content, as the runner's scene load brings them.
    m_step = Step::ForViews;
    auto& content = GetRuntime().Content();
    const Engine::WeakRef<CombatStageRoad> self = Engine::MakeWeakRef(this);
    const auto load = [&content, self](const Boot::Content::AssetReference& reference, bool friendly)
    {
        content.LoadAsync<Engine::GameObject>(reference.RuntimeKey())
            .OnCompleted(
                [self, friendly](const auto& loaded)
                {
                    CombatStageRoad* road = self.Get();
                    if (road == nullptr)
                        return;
                    --road->m_viewLoads;
                    (friendly ? road->m_content.FriendlyActorViewTemplate : road->m_content.EnemyActorViewTemplate) =
                        loaded.Result();
                });
    };
    m_viewLoads = 2;
    load(m_settings->FriendlyActorViewModel, true);
    load(m_settings->EnemyActorViewModel, false);
}

void CombatStageRoad::StartFight()
{
    m_lease.emplace(Ruvadi::Core::Singleton<ICombatBoardRunner>::Lend(*this));
    // A presentation-mode simulation starts at once and queues the fight's opening events.
    m_session = std::make_unique<CoreCombat::Session>(
        m_built->Record, m_built->Constants, [](std::string_view) {}, &m_built->Consumables, false);
    for (auto event = m_session->GetNextEvent(); event != nullptr; event = m_session->GetNextEvent())
    {
        if (event->Kind() == CoreCombat::EventKind::NextInput)
            break;
        Play(*event);
    }
    if (m_friendly == nullptr || m_opponents == nullptr)
        return Fail("the fight spawned no actor on one of its sides");
    SetUpVisuals();
}

bool CombatStageRoad::StartScene(const CoreCombat::BuiltFight& fight)
{
    const std::string scene = fight.Record.RefEnvEnvironmentName;
    m_subscriptions = Ruvadi::Core::StaticCh<EvtCombatVisualsSettings>::Subscribe(
        [this](const EvtCombatVisualsSettings& e) { m_settings = e.Settings; });
    // The fight's scene is the active one while it is staged, as while it is played: what the fight makes without
    // a parent (the avatar's model) lives there.
    GetRuntime().SetActiveScene(GetRuntime().LoadScene(scene));
    if (m_settings == nullptr)
    {
        Fail(Ruvadi::Core::Format("the environment scene {0} announced no combat settings", scene));
        return false;
    }
    auto* friendlyView = m_settings->FriendlyBoardView != nullptr
                             ? m_settings->FriendlyBoardView->GetComponent<CombatBoardView>()
                             : nullptr;
    auto* enemyView = m_settings->OpponentBoardView != nullptr
                          ? m_settings->OpponentBoardView->GetComponent<CombatBoardView>()
                          : nullptr;
    if (friendlyView == nullptr || enemyView == nullptr)
    {
        Fail(Ruvadi::Core::Format("the environment scene {0} has no board views", scene));
        return false;
    }
    friendlyView->InitializeBoardGrid();
    enemyView->InitializeBoardGrid();
    m_board = std::make_unique<CombatBoard>(*friendlyView, *enemyView);
    m_blendTimes =
        m_settings->BlendTimes != nullptr ? m_settings->BlendTimes->GetComponent<CombatBlendTimes>() : nullptr;
    if (m_settings->InputManager != nullptr)
    {
        m_input = &m_settings->InputManager->AddComponent<CombatInputManager>();
        m_settings->InputManager->AddComponent<CombatGestureInput>();
    }
    m_content.FriendlyActorRoot = m_settings->FriendlyActorRoot;
    m_content.OpponentActorRoot = m_settings->OpponentActorRoot;
    m_content.CombatMainCamera =
        m_settings->CombatMainCamera != nullptr ? m_settings->CombatMainCamera->GetComponent<CombatCamera>() : nullptr;
    m_content.InputManager = Engine::MakeWeakRef(m_input);
    return true;
}

void CombatStageRoad::Play(const CoreCombat::Event& event)
{
    switch (event.Kind())
    {
    case CoreCombat::EventKind::Spawn:
    {
        const auto& spawn = static_cast<const CoreCombat::EventSpawn&>(event);
        if (spawn.Entity == nullptr)
            return;
        const CombatSideContent& content = m_content;
        const auto maxCa = Ints(spawn.MaxCaEnergyPerCharacter);
        if (spawn.Entity->Team() == Team::CCO_T_TEAMA)
        {
            const auto maxOb = Ints(spawn.MaxObEnergyPerCharacter);
            const auto startCa = Ints(spawn.StartCaEnergyPerCharacter);
            const auto startOb = Ints(spawn.StartObEnergyPerCharacter);
            m_friendly.reset();
            m_friendly = std::make_unique<CombatFriendlyPlayer>(*spawn.Entity, spawn.MaxActionPoints, maxOb, maxCa,
                                                                startCa, startOb, StageLog(), *this, content);
        }
        else if (spawn.Entity->Team() == Team::CCO_T_ENEMIES_OR_TEAMB)
        {
            if (m_opponents == nullptr)
                m_opponents = std::make_unique<CombatOpponentPlayer>(std::span<const CoreCombat::IEntity* const>{},
                                                                     StageLog(), *this, content);
            m_opponents->AddActor(std::make_shared<EnemyActor>(*spawn.Entity, StageLog(), spawn.MaxActionPoints,
                                                               maxCa.empty() ? 0 : maxCa.front(), m_opponents.get(),
                                                               nullptr, nullptr));
        }
        return;
    }
    case CoreCombat::EventKind::Health:
    case CoreCombat::EventKind::Shield:
    {
        const bool health = event.Kind() == CoreCombat::EventKind::Health;
        const CoreCombat::IEntity* entity = health ? static_cast<const CoreCombat::EventHealth&>(event).Entity
                                                   : static_cast<const CoreCombat::EventShield&>(event).Entity;
        const int value = health ? static_cast<const CoreCombat::EventHealth&>(event).Health
                                 : static_cast<const CoreCombat::EventShield&>(event).Shield;
        if (CombatActor* actor = ActorOf(entity))
            health ? actor->SetHealth(value) : actor->SetShield(value);
        return;
    }
    case CoreCombat::EventKind::OBEnergy:
    {
        const auto& energy = static_cast<const CoreCombat::EventOBEnergy&>(event);
        if (CombatCharacter* character = CharacterOf(energy.Entity, energy.CharacterIndex))
            character->ObEnergy = energy.OBEnergy;
        return;
    }
    case CoreCombat::EventKind::CAEnergy:
    {
        const auto& energy = static_cast<const CoreCombat::EventCAEnergy&>(event);
        if (CombatCharacter* character = CharacterOf(energy.Entity, energy.CharacterIndex))
            character->CharEnergy = energy.CharacterAbilityEnergy;
        return;
    }
    default:
        // The opening waves' events are played by the visuals' set-up below; nothing else of the opening matters
        // before the first input.
        return;
    }
}

void CombatStageRoad::SetUpVisuals()
{
    // As the new-wave state sets up the opening waves: the player's side, then the enemies'.
    m_friendly->InitializeVisuals();
    m_opponents->InitializeVisuals();
    // The content keeps its templates inactive, and a copy keeps that: the board's actors show.
    for (CombatActor* actor : Actors())
        if (ActorVisuals* root = actor->VisualParentObject())
            root->Owner().SetActive(true);
    m_waitFrom = GetRuntime().FrameCount();
    m_step = Step::ForReady;
}

CombatActor* CombatStageRoad::ActorOf(const CoreCombat::IEntity* entity) const
{
    if (entity == nullptr)
        return nullptr;
    for (CombatActor* actor : Actors())
        if (actor->Id() == entity->Id())
            return actor;
    return nullptr;
}

CombatCharacter* CombatStageRoad::CharacterOf(const CoreCombat::IEntity* entity, int index) const
{
    CombatActor* actor = ActorOf(entity);
    if (actor == nullptr || index < 0 || static_cast<std::size_t>(index) >= actor->CombatCharacters().size())
        return nullptr;
    return actor->CombatCharacters()[static_cast<std::size_t>(index)].get();
}

std::vector<CombatActor*> CombatStageRoad::Actors() const
{
    std::vector<CombatActor*> actors;
    if (m_friendly != nullptr)
        actors.push_back(m_friendly.get());
    if (m_opponents != nullptr)
        for (const auto& enemy : m_opponents->OpponentActors())
            actors.push_back(enemy.get());
    return actors;
}

std::vector<CombatCharacter*> CombatStageRoad::Characters() const
{
    std::vector<CombatCharacter*> characters;
    if (m_friendly != nullptr)
        for (const auto& character : m_friendly->CombatCharacters())
            characters.push_back(character.get());
    if (m_opponents != nullptr)
        for (const auto& enemy : m_opponents->OpponentActors())
            if (CombatCharacter* selected = enemy->SelectedCharacter())
                characters.push_back(selected);
    return characters;
}

void CombatStageRoad::PrintPlaced() const
{
    const auto placed = [this](const char* team, const CombatActor& actor, const std::string& name)
    {
        const BoardPosition position = actor.Position();
        const Engine::Vector3 world = m_board->GetPosition(actor);
        AppLog().Info("combat stage: {0} actor {1} {2} at ({3}, {4}) -> ({5}, {6}, {7})", team, actor.Id(), name,
                      position.row, position.col, Fixed(world.x), Fixed(world.y), Fixed(world.z));
    };
    placed("friendly", *m_friendly,
           m_friendly->SelectedCharacter() != nullptr ? m_friendly->SelectedCharacter()->Name : std::string("(none)"));
    for (const auto& enemy : m_opponents->OpponentActors())
        placed("enemy", *enemy,
               enemy->SelectedCharacter() != nullptr ? enemy->SelectedCharacter()->Name : std::string("(none)"));
}

void CombatStageRoad::PrintReady() const
{
    for (CombatCharacter* character : Characters())
    {
        CharacterVisuals* visuals = character->Visuals();
        if (visuals == nullptr)
        {
            AppLog().Info("combat stage: {0} visuals ready (none), fights unseen", character->Name);
            continue;
        }
        const Engine::AnimationClip* idle = visuals->GetIdleAnimation();
        AppLog().Info("combat stage: {0} visuals ready ({1}), RestingIdle {2}", character->Name,
                      character->IsAvatarBuilt() ? "avatar" : "model",
                      idle != nullptr ? idle->Name() : std::string("(no clip)"));
    }
}

void CombatStageRoad::HideOtherInterfaces()
{
    // The fight's screen takes the place of the map's while a fight is on, so the board's gestures are not the map
    // interface's: the stage puts the other scenes' canvases away until it goes.
    const Engine::Scene* board = m_settings != nullptr ? m_settings->Owner().GetScene() : nullptr;
    for (Engine::GameObject* object : GetRuntime().AllObjects())
        if (object->GetScene() != board)
            if (auto* canvas = object->GetComponent<Engine::Canvas>(); canvas != nullptr && canvas->Enabled())
            {
                canvas->SetEnabled(false);
                m_hiddenCanvases.push_back(Engine::MakeWeakRef(canvas));
            }
}

void CombatStageRoad::ScriptGestures()
{
    Engine::Runtime& runtime = GetRuntime();
    if (m_input != nullptr && m_friendly != nullptr && m_friendly->SelectedCharacter() != nullptr)
    {
        m_input->OnNewCharacterSelect(*m_friendly->SelectedCharacter());
        m_input->EnableInput(true);
    }
    // In the board's middle, clear of the interface: a tap, then a swipe to the right.
    const Engine::Vector2 centre{static_cast<float>(runtime.Screen().Width) * 0.5f,
                                 static_cast<float>(runtime.Screen().Height) * 0.5f};
    const std::int64_t now = runtime.FrameCount();
    Engine::InputScript script;
    script.Tap(now + kGestureGapFrames, centre);
    script.Drag(now + 3 * kGestureGapFrames, 0, centre, {centre.x + kSwipePixels, centre.y}, kSwipeFrames);
    runtime.Extension<Engine::InputState>().Play(std::move(script));

    m_gesturesEnd = now + 6 * kGestureGapFrames + kSwipeFrames;
    m_gestures = {};
    m_commandsSeen = m_input != nullptr ? m_input->BufferedInputs().size() : 0;
    m_step = Step::ForGestures;
}

void CombatStageRoad::WatchCommands()
{
    if (m_input == nullptr)
        return;
    const auto& buffered = m_input->BufferedInputs();
    for (std::size_t i = m_commandsSeen; i < buffered.size(); ++i)
    {
        const char* gesture = m_gestures.empty() ? "tap" : "swipe right";
        AppLog().Info("combat input: {0} -> {1}", gesture, buffered[i].CommandName);
        m_gestures.emplace_back(gesture);
    }
    m_commandsSeen = buffered.size();
}

void CombatStageRoad::PrintScreenPoints() const
{
    const Engine::GameObject* rig = m_settings->CombatMainCamera;
    const Engine::Camera* camera =
        rig != nullptr ? rig->GetComponentInChildren<Engine::Camera>(Engine::IncludeInactive::No) : nullptr;
    for (CombatCharacter* character : Characters())
    {
        Engine::GameObject* model = ModelOf(*character);
        auto* points =
            model != nullptr
                ? model->GetComponentInChildren<Avatar::Mesh::AttachPointProvider>(Engine::IncludeInactive::Yes)
                : nullptr;
        const Engine::Transform* spine =
            points != nullptr ? points->QueryTransformComponent(Avatar::Mesh::AttachPoint::VFX_Spine2) : nullptr;
        if (camera == nullptr || spine == nullptr)
        {
            AppLog().Info("combat stage: {0} has no VFX_Spine2 point on screen", character->Name);
            continue;
        }
        const Engine::Vector3 screen = camera->WorldToScreenPoint(spine->Position());
        AppLog().Info("combat stage: {0} at screen ({1}, {2})", character->Name, std::lround(screen.x),
                      std::lround(screen.y));
    }
}

} // namespace Ruvadi::App
