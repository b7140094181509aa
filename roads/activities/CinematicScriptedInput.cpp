/*
 * Turns cutscene elements that newly appear into delayed taps. Each LateUpdate scans the runtime's
 * objects and queues a PendingTap for a new prompt, portal or choice panel; Submit, run last,
 * hands the taps due next frame to the input as one script. What was seen before is remembered by
 * instance id, so an element that stays up is not tapped every frame. The point is worked out only
 * at submission, because a panel's button may move or go while its tap waits.
 */
#include "roads/activities/CinematicScriptedInput.h"

#include "cinematics/ui/BranchingChoicesUI.h"
#include "cinematics/ui/DialogueOptionUI.h"
#include "cinematics/ui/OpenPortalUI_Tap.h"
#include "cinematics/ui/TapToContinueUI.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputScript.h"
#include "engine/ui/InputState.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>

namespace Ruvadi::App
{
namespace
{

// The centre of a rectangle on the screen, through its canvas's camera when it draws with one.
Engine::Vector2 ScreenCentreOf(const Engine::RectTransform& rect)
{
    const auto corners = rect.GetWorldCorners();
    Engine::Vector3 centre{};
    // A quarter of each of the four corners adds up to their mean: (0,0), (0,2), (4,2) and (4,0)
    // give (2,1).
    for (const auto& corner : corners)
        centre = centre + corner * 0.25f;
    const Engine::Canvas* canvas = Engine::Canvas::Of(rect.Owner());
    const Engine::Camera* camera = canvas != nullptr && canvas->RenderMode() != Engine::RenderMode::ScreenSpaceOverlay
                                       ? canvas->WorldCamera()
                                       : nullptr;
    return Engine::RectTransformUtility::WorldToScreenPoint(camera, centre);
}

} // namespace

void CinematicScriptedInput::Attach(Engine::Runtime& runtime, const AppOptions& options)
{
    if (!options.CinematicTaps && !options.CinematicChoice)
        return;
    auto& input =
        runtime.CreateObject("[cinematic input]", &runtime.PersistentScene()).AddComponent<CinematicScriptedInput>();
    input.m_taps = options.CinematicTaps;
    input.m_choice = options.CinematicChoice;
}

void CinematicScriptedInput::LateUpdate()
{
    const std::int64_t frame = GetRuntime().FrameCount();
    if (m_taps)
    {
        WatchPrompts(frame);
        WatchPortals(frame);
    }
    if (m_choice)
        WatchPanels(frame);
    // Needed every frame, even with nothing new on the screen: a tap is handed over only in the
    // frame just before its due one.
    Submit(frame);
}

void CinematicScriptedInput::WatchPrompts(std::int64_t frame)
{
    for (Engine::GameObject* object : GetRuntime().AllObjects())
    {
        auto* prompt = object->GetComponent<Cinematics::UI::TapToContinueUI>();
        if (prompt == nullptr)
            continue;
        const bool shown = object->ActiveInHierarchy() && prompt->IsVisible();
        // An unseen prompt starts as false, so one already up at the first look counts as newly
        // shown. The reference is written back below, so a prompt that hides and shows again is
        // tapped again.
        bool& was = m_promptShown[object->InstanceId()];
        if (shown && !was)
            TapCentreAt(frame + kDelayFrames);
        was = shown;
    }
}

void CinematicScriptedInput::WatchPortals(std::int64_t frame)
{
    for (Engine::GameObject* object : GetRuntime().AllObjects())
    {
        const auto* portal = object->GetComponent<Cinematics::UI::OpenPortalUI_Tap>();
        if (portal == nullptr || portal->IsComplete() || !object->ActiveInHierarchy())
            continue;
        // The insert succeeds only for a new id, so a portal gets one tap in all, even if it is
        // hidden and shown again.
        if (m_portalsTapped.insert(object->InstanceId()).second)
            TapCentreAt(frame + kDelayFrames);
    }
}

void CinematicScriptedInput::TapCentreAt(std::int64_t due)
{
    const Engine::ScreenInfo& screen = GetRuntime().Screen();
    const Engine::Vector2 centre{static_cast<float>(screen.Width) / 2.0f, static_cast<float>(screen.Height) / 2.0f};
    m_pending.push_back(PendingTap{due, [centre]
                                   {
                                       return std::optional(centre);
                                   }});
}

void CinematicScriptedInput::WatchPanels(std::int64_t frame)
{
    for (Engine::GameObject* object : GetRuntime().AllObjects())
    {
        auto* panel = object->GetComponent<Cinematics::UI::BranchingChoicesUI>();
        if (panel == nullptr)
            continue;
        // A visible panel with no choices yet counts as not shown, so the delay starts when its
        // choices appear.
        const bool shown = object->ActiveInHierarchy() && panel->IsVisible() && panel->ShownChoices() > 0;
        bool& was = m_panelShown[object->InstanceId()];
        if (shown && !was)
        {
            // Held weakly, since the panel may be destroyed before its tap is due and a raw
            // pointer in the queue would then dangle.
            const Engine::WeakRef<Cinematics::UI::BranchingChoicesUI> held = Engine::MakeWeakRef(panel);
            const int choice = *m_choice;
            m_pending.push_back(PendingTap{frame + kDelayFrames,
                                           [held, choice]() -> std::optional<Engine::Vector2>
                                           {
                                               const auto* live = held.Get();
                                               const auto* option = live != nullptr ? live->OptionFor(choice) : nullptr;
                                               const auto* button = option != nullptr ? option->_button.Get() : nullptr;
                                               const auto* rect = button != nullptr
                                                                      ? Engine::RectTransform::Of(button->Owner())
                                                                      : nullptr;
                                               // A panel that has gone, no option for the choice or
                                               // no button all end here, and the tap is dropped.
                                               if (rect == nullptr)
                                                   return std::nullopt;
                                               return ScreenCentreOf(*rect);
                                           }});
        }
        was = shown;
    }
}

void CinematicScriptedInput::Submit(std::int64_t frame)
{
    // The input plays a script from the next frame on: a tap due next frame goes in now.
    Engine::InputScript script;
    bool any = false;
    for (const PendingTap& tap : m_pending)
        if (tap.Due == frame + 1)
            if (const auto where = tap.Where())
            {
                script.Tap(tap.Due, *where);
                any = true;
            }
    // Taps whose target gave no point go too and are not tried again. A prompt seen at frame 100
    // is due at 120, so its tap is submitted and erased at frame 119.
    std::erase_if(m_pending, [frame](const PendingTap& tap) { return tap.Due <= frame + 1; });
    if (any)
        GetRuntime().Extension<Engine::InputState>().Play(std::move(script));
}

} // namespace Ruvadi::App
