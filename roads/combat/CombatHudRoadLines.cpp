/*
 * Prints what the combat HUD reports and finds where its controls sit on the screen. An instance
 * registers itself as the HUD's observer and also subscribes to two event channels; both routes
 * end in the print function given to the constructor. ControlPoint is the shared lookup from a
 * control's full id to a screen point: PrintFillPoints uses it for the health bars, and
 * CombatFightRoad uses it to aim its touches.
 */
#include "roads/combat/CombatHudRoadLines.h"

#include "combat/presentation/api/ICombatVisualsManager.h"
#include "combat/presentation/board/CombatActor.h"
#include "combat/presentation/board/CombatCharacter.h"
#include "combat/presentation/board/EnemyActor.h"
#include "combat/presentation/runner/CombatFriendlyPlayer.h"
#include "combat/presentation/runner/CombatOpponentPlayer.h"
#include "combat/presentation/runner/CombatRunner.h"
#include "combat/presentation/ui/CombatHudEvents.h"
#include "combat/presentation/ui/CombatSceneElementIds.h"
#include "core/Format.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "ui/framework/api/IUIControl.h"

#include <cmath>
#include <vector>

namespace Ruvadi::App
{
namespace
{

namespace P = Combat::Presentation;
using Ids = P::CombatSceneIds;

std::string PointLine(std::string_view id, Engine::Vector2 point)
{
    return Ruvadi::Core::Format("hud: {0} at screen ({1}, {2})", id, std::lround(point.x), std::lround(point.y));
}

// The fight's actors: the friendly one, then every enemy; none between fights.
std::vector<const P::CombatActor*> Actors()
{
    std::vector<const P::CombatActor*> actors;
    auto* visuals = Ruvadi::Core::Singleton<P::ICombatVisualsManager>::Get(); // Get: none in a boot without fights
    const auto* runner = visuals != nullptr ? dynamic_cast<const P::CombatRunner*>(visuals->Runner()) : nullptr;
    if (runner == nullptr)
        return actors;
    if (const auto* friendly = runner->FriendlyActorPlayer())
        actors.push_back(friendly);
    // Enemies at zero health stay in this list, unlike in the fight road's BoardCharacters. One
    // whose bar is not shown drops out later, when ControlPoint finds nothing.
    if (const auto* opponents = runner->OpponentActorPlayer())
        for (const auto& enemy : opponents->OpponentActors())
            if (enemy != nullptr)
                actors.push_back(enemy.get());
    return actors;
}

} // namespace

CombatHudRoadLines::CombatHudRoadLines(std::function<void(const std::string&)> print) : m_print(std::move(print))
{
    // The handlers call m_print without testing it, so the constructor must be given a non-empty
    // function.
    P::CombatHudRoad::SetObserver(this);
    m_subscriptions.Move(Ruvadi::Core::StaticCh<P::EvtHudButtonPressed>::Subscribe(
        [this](const P::EvtHudButtonPressed& e) { m_print("hud: pressed " + e.Button); }));
    m_subscriptions.Move(Ruvadi::Core::StaticCh<P::EvtHudAbilityReady>::Subscribe(
        [this](const P::EvtHudAbilityReady& e)
        { m_print(Ruvadi::Core::Format("hud: ability {0} {1} ready", e.Character, e.Slot)); }));
}

CombatHudRoadLines::~CombatHudRoadLines()
{
    // The observer is cleared only while it is still this object, so destroying an older instance
    // leaves a newer one registered.
    if (P::CombatHudRoad::Observer() == this)
        P::CombatHudRoad::SetObserver(nullptr);
}

void CombatHudRoadLines::OnTurnBanner(bool isFriendlyTurn)
{
    m_print(isFriendlyTurn ? "hud: turn Player" : "hud: turn Enemy");
}

void CombatHudRoadLines::OnWaveBanner(std::int32_t current, std::int32_t total)
{
    m_print(Ruvadi::Core::Format("hud: wave {0}/{1}", current, total));
}

void CombatHudRoadLines::OnBarsPlaced(std::string_view actorName, std::int32_t actorId)
{
    m_print(Ruvadi::Core::Format("hud: bars over {0} ({1})", actorName, actorId));
}

std::optional<Engine::Vector2> CombatHudRoadLines::ControlPoint(Engine::Runtime& runtime, std::string_view fullId,
                                                                float widthFraction)
{
    // This walks the runtime's objects on each call and returns the first usable match. An object
    // with the right id but no RectTransform, or no active canvas above it, is passed over and the
    // search goes on.
    for (Engine::GameObject* object : runtime.AllObjects())
    {
        if (!object->ActiveInHierarchy())
            continue;
        bool bound = false;
        // An object may carry several controls; one with the wanted id is enough.
        for (const auto& component : object->Components())
            if (const auto* control = dynamic_cast<const UI::Framework::IUIControl*>(component.get()))
                bound = bound || control->Id() == fullId;
        const auto* rect = bound ? object->GetComponent<Engine::RectTransform>() : nullptr;
        auto* canvas = bound ? object->GetComponentInParent<Engine::Canvas>(Engine::IncludeInactive::No) : nullptr;
        if (rect == nullptr || canvas == nullptr)
            continue;
        // Corners: bottom-left, top-left, top-right, bottom-right.
        const auto corners = rect->GetWorldCorners();
        // The point is built from the rectangle's own edges, so it stays inside a rotated one too.
        // For corners from (100, 50) to (300, 90), a widthFraction of 0.5 gives (200, 70) and 0.1
        // gives (120, 70).
        const Engine::Vector3 world =
            corners[0] + (corners[3] - corners[0]) * widthFraction + (corners[1] - corners[0]) * 0.5f;
        const Engine::Canvas& root = canvas->RootCanvas();
        // On an overlay canvas world coordinates already are screen pixels, so no camera is
        // involved. Other modes project through the root canvas's camera, or the main camera when
        // it has none.
        if (root.RenderMode() == Engine::RenderMode::ScreenSpaceOverlay)
            return Engine::Vector2{world.x, world.y};
        const Engine::Camera* camera =
            root.WorldCamera() != nullptr ? root.WorldCamera() : Engine::Camera::Main(runtime);
        return Engine::RectTransformUtility::WorldToScreenPoint(camera, world);
    }
    return std::nullopt;
}

void CombatHudRoadLines::PrintFillPoints(Engine::Runtime& runtime) const
{
    constexpr float kIntoTheFill = 0.1f;
    const std::string friendly = Ids::Full(Ids::kFriendlyHealthFill);
    if (const auto point = ControlPoint(runtime, friendly, kIntoTheFill))
        m_print(PointLine(friendly, *point));
    // The friendly actor is in this list as well, so its per-actor bar is tried besides the fill
    // printed above. Between fights the list is empty. These lines print the shorter id, while the
    // lookup needs the one from Full.
    for (const P::CombatActor* actor : Actors())
    {
        const std::string id = Ids::ActorControllerId(actor->Id()) + ".img_health_fill";
        if (const auto point = ControlPoint(runtime, Ids::Full(id), kIntoTheFill))
            m_print(PointLine(id, *point));
    }
}

} // namespace Ruvadi::App
