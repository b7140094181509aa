/*
 * Reports a fight's progress and gives the player's commands through scripted input. State-entered
 * events drive the printing: each state gets a line, and a runner's first IdleState also prints
 * the board and the HUD's fill points. LateUpdate drives the playing: while the runner listens, it
 * calls PlayCommand at a pace kept by m_commandFrame, and PlayCommand chooses between holding a
 * button, sending an ability event and tapping. The runner is looked up afresh through
 * CurrentRunner each time, and FightPending, registered as a road step, uses the same lookup.
 */
#include "roads/combat/CombatFightRoad.h"

#include "app/common/AppLog.h"
#include "avatar/mesh/AttachPoint.h"
#include "avatar/mesh/AttachPointProvider.h"
#include "avatar/mesh/IMeshInstance.h"
#include "combat/presentation/api/ICombatVisualsManager.h"
#include "combat/presentation/api/IEncounterManager.h"
#include "combat/presentation/board/CharacterVisuals.h"
#include "combat/presentation/board/CombatCharacter.h"
#include "combat/presentation/board/EnemyActor.h"
#include "combat/presentation/encounters/CombatVisualsSettings.h"
#include "combat/presentation/runner/CombatFriendlyPlayer.h"
#include "combat/presentation/runner/CombatOpponentPlayer.h"
#include "combat/presentation/runner/CombatRunner.h"
#include "combat/presentation/runner/CombatVisualEvents.h"
#include "combat/presentation/ui/CharacterAbilitySubController.h"
#include "combat/presentation/ui/CombatSceneController.h"
#include "combat/presentation/ui/CombatSceneElementIds.h"
#include "core/EnumText.h"
#include "core/Format.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/ui/InputScript.h"
#include "engine/ui/InputState.h"
#include "roads/base/RoadSteps.h"
#include "ui/framework/api/IUIManager.h"

#include <cmath>
#include <vector>

namespace Ruvadi::App
{

namespace
{

using namespace Combat::Presentation;

constexpr const char* kObjectName = "[combat fight]";

// The runner of the fight being played; null between fights.
CombatRunner* CurrentRunner()
{
    // The cast also gives null when the manager's runner is of another type, so callers see that
    // case as no fight.
    auto* visuals = Ruvadi::Core::Singleton<ICombatVisualsManager>::Get(); // Get: none in a boot without fights
    return visuals != nullptr ? dynamic_cast<CombatRunner*>(visuals->Runner()) : nullptr;
}

// The characters on the board: the player's active hero, then every enemy's, in board order.
std::vector<CombatCharacter*> BoardCharacters(const CombatRunner& runner)
{
    std::vector<CombatCharacter*> characters;
    if (const auto* friendly = runner.FriendlyActorPlayer())
        if (CombatCharacter* selected = friendly->SelectedCharacter())
            characters.push_back(selected);
    // Enemies at zero health are left out, so neither the printed board nor the fallback tap picks
    // a defeated one. The player's hero is added without a health test.
    if (const auto* opponents = runner.OpponentActorPlayer())
        for (const auto& enemy : opponents->OpponentActors())
            if (enemy != nullptr && enemy->Health() > 0)
                if (CombatCharacter* selected = enemy->SelectedCharacter())
                    characters.push_back(selected);
    return characters;
}

} // namespace

void CombatFightRoad::Attach(Engine::Runtime& runtime, const AppOptions& options)
{
    // The step added below captures this component by reference, so the component has to live as
    // long as the step can be asked; it is created in the persistent scene.
    auto& road = runtime.CreateObject(kObjectName, &runtime.PersistentScene()).AddComponent<CombatFightRoad>();
    // A staged board feeds its own gestures: nothing else plays its fight.
    road.SetPlay(!options.CombatStage.empty()        ? Play::None
                 : options.FightInput == "abilities" ? Play::Abilities
                 : options.FightInput == "none"      ? Play::None
                                                     : Play::Taps);
    // The run goes on while a fight is played and until its encounter has ended.
    runtime.Extension<RoadSteps>().Add(std::string(kStep), [&road] { return road.FightPending(); });
}

bool CombatFightRoad::FightPending()
{
    if (CurrentRunner() != nullptr)
    {
        // This stays set once a runner has been seen. An active encounter then keeps the step
        // pending after its runner is gone, while an encounter that is active before any fight was
        // seen does not.
        m_sawFight = true;
        return true;
    }
    const auto* encounters = Ruvadi::Core::Singleton<IEncounterManager>::Get(); // Get: none in a boot without fights
    return m_sawFight && encounters != nullptr && encounters->ActiveEncounter() != nullptr;
}

void CombatFightRoad::Start()
{
    // The lambda goes through Print for each line, so a sink given to SetPrint after Start still
    // receives the HUD's lines.
    m_hud = std::make_unique<CombatHudRoadLines>([this](const std::string& line) { Print(line); });
    m_subscriptions.Move(Ruvadi::Core::StaticCh<EvtCombatVisualStateEntered>::Subscribe(
        [this](const EvtCombatVisualStateEntered& e) { OnStateEntered(e.State); }));
}

void CombatFightRoad::OnDestroy()
{
    m_subscriptions.Dispose();
    m_hud.reset();
}

void CombatFightRoad::Print(const std::string& line) const
{
    if (m_print)
        m_print(line);
    else
        AppLog().Info("{0}", line);
}

void CombatFightRoad::OnStateEntered(CombatVisualStateId id)
{
    Print("combat state " + std::string(Ruvadi::Core::DeclaredEnumName(id)));
    const CombatRunner* runner = CurrentRunner();
    // A later IdleState of the same runner prints only its state line. The stored pointer is
    // compared and never dereferenced, so it may outlast the runner it came from.
    if (id == CombatVisualStateId::IdleState && runner != nullptr && m_boardPrintedFor != runner)
    {
        m_boardPrintedFor = runner;
        PrintBoard(*runner);
        if (m_hud != nullptr)
            m_hud->PrintFillPoints(GetRuntime());
    }
}

std::optional<Engine::Vector2> CombatFightRoad::ScreenPoint(const CombatRunner& runner, const CombatCharacter& who)
{
    // Each lookup below passes a null on to the next, so the one test at the end covers a missing
    // settings object, camera, model or attach point. The camera is searched for on active objects
    // only, the attach point provider on inactive ones too.
    const CombatVisualsSettings* settings = runner.CombatSettings();
    const Engine::GameObject* rig = settings != nullptr ? settings->CombatMainCamera : nullptr;
    const Engine::Camera* camera =
        rig != nullptr ? rig->GetComponentInChildren<Engine::Camera>(Engine::IncludeInactive::No) : nullptr;
    const CharacterVisuals* visuals = who.Visuals();
    const Avatar::Mesh::IMeshInstance* instance = visuals != nullptr ? visuals->MeshInstance() : nullptr;
    Engine::GameObject* model = instance != nullptr ? instance->Mesh() : nullptr;
    auto* points = model != nullptr
                       ? model->GetComponentInChildren<Avatar::Mesh::AttachPointProvider>(Engine::IncludeInactive::Yes)
                       : nullptr;
    const Engine::Transform* spine =
        points != nullptr ? points->QueryTransformComponent(Avatar::Mesh::AttachPoint::VFX_Spine2) : nullptr;
    if (camera == nullptr || spine == nullptr)
        return std::nullopt;
    const Engine::Vector3 screen = camera->WorldToScreenPoint(spine->Position());
    return Engine::Vector2{screen.x, screen.y};
}

void CombatFightRoad::PrintBoard(const CombatRunner& runner) const
{
    for (const CombatCharacter* character : BoardCharacters(runner))
    {
        // Coordinates are printed as whole numbers, with halves rounded away from zero: 412.5
        // prints as 413.
        if (const auto point = ScreenPoint(runner, *character))
            Print(Ruvadi::Core::Format("combat board: {0} at screen ({1}, {2})", character->Name, std::lround(point->x),
                                       std::lround(point->y)));
        else
            Print(Ruvadi::Core::Format("combat board: {0} has no VFX_Spine2 point on screen", character->Name));
    }
}

void CombatFightRoad::LateUpdate()
{
    CombatRunner* runner = CurrentRunner();
    if (runner == nullptr || m_play == Play::None)
        return;
    if (!runner->ListenToInput())
    {
        // Forgetting the last command here lets the first frame of the next listening period give
        // one at once, without waiting out kRetryFrames.
        m_commandFrame = -1;
        return;
    }
    const std::int64_t frame = GetRuntime().FrameCount();
    // A tap given at frame 100 is repeated at frame 130 if the runner has listened all along. A
    // hold given at frame 100 stores 130, so the difference is negative until the release and the
    // next command comes at frame 160.
    if (m_commandFrame >= 0 && frame - m_commandFrame < kRetryFrames)
        return;
    // This is set before PlayCommand because HoldReadyAbility may move it further ahead; the other
    // order would overwrite that and shorten the wait after a hold.
    m_commandFrame = frame;
    PlayCommand(*runner);
}

bool CombatFightRoad::HoldReadyAbility()
{
    auto* ui = Ruvadi::Core::Singleton<UI::Framework::IUIManager>::Get(); // Get: no screens, no buttons to hold
    auto* hud = ui != nullptr
                    ? dynamic_cast<CombatSceneController*>(ui->GetController(CombatSceneController::ControllerId))
                    : nullptr;
    if (hud == nullptr)
        return false;
    // Buttons are tried slot by slot, the first ability before the second, and the first one that
    // is both ready and on screen wins. At most one hold is given per call.
    for (int slot = 0; slot < CombatSceneController::kAbilitySlots; ++slot)
        for (CharacterAbilitySubController* button : {&hud->Ability01Button(slot), &hud->Ability02Button(slot)})
        {
            // A button without a character name is passed over. CharacterEnergy counts as full
            // from 1.0, unlike the hero's CharEnergy, which PlayCommand compares with
            // MaxCharEnergy.
            if (button->CharacterName().empty() || button->CharacterEnergy() < 1.0f)
                continue;
            const auto point = CombatHudRoadLines::ControlPoint(
                GetRuntime(), CombatSceneIds::Full(button->Id() + ".btn_ability1_portrait"), 0.5f);
            // A ready button with no shown control doesn't end the search; the next one is tried.
            if (!point.has_value())
                continue;
            Engine::InputScript script;
            script.Hold(GetRuntime().FrameCount() + 1, 0, *point, kHoldFrames);
            GetRuntime().Extension<Engine::InputState>().Play(std::move(script));
            // The next command waits for the release.
            m_commandFrame = GetRuntime().FrameCount() + kHoldFrames;
            return true;
        }
    // With false, PlayCommand goes on to the leading hero's ability and then to the tap.
    return false;
}

void CombatFightRoad::PlayCommand(CombatRunner& runner)
{
    if (m_play == Play::Abilities)
    {
        if (HoldReadyAbility())
            return;
        // The leading hero has no button: its charged ability is asked for directly.
        if (const CombatFriendlyPlayer* friendly = runner.FriendlyActorPlayer())
            if (const CombatCharacter* hero = friendly->SelectedCharacter();
                hero != nullptr && hero->MaxCharEnergy > 0 && hero->CharEnergy >= hero->MaxCharEnergy)
            {
                // The test for MaxCharEnergy above 0 matters because a hero with 0 of 0 energy
                // would otherwise pass as charged. This path sends the event without any touch,
                // and the return keeps a melee tap from following in the same command.
                Ruvadi::Core::StaticCh<EvtTriggerCharacterAbility>::Send(
                    {.CharacterIndex = friendly->GetCharacterIndex(*hero),
                     .Type = Protos::Gmt::Combat::CCOTaskType::CCO_TASK_ABILITY_01});
                return;
            }
    }
    // The melee button of the combat screen; without it, the first enemy on screen (any tap on the board is the
    // attack).
    std::optional<Engine::Vector2> point = CombatHudRoadLines::ControlPoint(
        GetRuntime(), CombatSceneIds::Full(std::string(CombatSceneIds::kMeleeButton) + ".btn_ability1_portrait"), 0.5f);
    if (!point.has_value())
    {
        // The screen's centre is the starting value, (960, 540) on a 1920 by 1080 screen, so a tap
        // is given even when no enemy has a screen point. The loop replaces it with the first
        // enemy in board order that has one. The side test is needed because BoardCharacters lists
        // the player's hero first.
        const auto& screen = GetRuntime().Screen();
        point = Engine::Vector2{static_cast<float>(screen.Width) * 0.5f, static_cast<float>(screen.Height) * 0.5f};
        for (const CombatCharacter* character : BoardCharacters(runner))
            if (character->OwnerActor != nullptr && !character->OwnerActor->IsFriendlySide())
                if (const auto enemy = ScreenPoint(runner, *character))
                {
                    point = *enemy;
                    break;
                }
    }
    Engine::InputScript script;
    // The tap is set for the frame after this one, as the hold is.
    script.Tap(GetRuntime().FrameCount() + 1, *point);
    GetRuntime().Extension<Engine::InputState>().Play(std::move(script));
}

} // namespace Ruvadi::App
