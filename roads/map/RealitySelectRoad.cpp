/*
 * Plays a reality choice through the map's own UI, reporting taps to the elements as their
 * controls would. LateUpdate is a state machine: it waits for a quiet map, opens the overlay, lets
 * the selection settle, presses go, then waits for the switch and its banner. PressMapButton,
 * Select and PressGo act and set the next step or finish, while the EvtRealitySwitched handler
 * moves WaitForSwitch on to WaitForBanner. The steps share m_frames as their frame counter.
 */
#include "roads/map/RealitySelectRoad.h"

#include "activities/altrealities/AltRealitiesRealitySubController.h"
#include "activities/altrealities/AltRealitiesSelectController.h"
#include "activities/api/EvtRealitySwitched.h"
#include "app/common/AppLog.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/Utf8.h"
#include "core/constants/UIScreenConst.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "roads/base/KnownNames.h"
#include "roads/base/PopupScreensWatch.h"
#include "ui/framework/api/EvtScreenOpened.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/api/UIScreenData.h"
#include "ui/framework/controllers/UIManagerExtensions.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ListElement.h"
#include "ui/framework/elements/RectElement.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Ruvadi::App
{
namespace
{

namespace Elements = UI::Framework;
using Activities::AltRealities::AltRealitiesSelectController;
constexpr const char* kObjectName = "[reality-select-road]";
constexpr const char* kSwitchButton = "Map_Controller.map_btn_switch_map";

// The overlay's controller, once the UI manager has made it; null before.
AltRealitiesSelectController* Overlay()
{
    const auto* ui = Core::Singleton<Elements::IUIManager>::Get(); // none before the UI manager starts
    return ui != nullptr
               ? dynamic_cast<AltRealitiesSelectController*>(ui->GetController(AltRealitiesSelectController::kId))
               : nullptr;
}

// Requires the UI manager, so LateUpdate asks only once the map screen has been seen to open.
bool MapIsCurrent()
{
    const auto current = Core::Singleton<Elements::IUIManager>::Require().CurrScreen();
    return current != nullptr && current->ScreenId() == Core::Constants::UIScreenConst::MapId;
}

// A tap on the button as its view control reports one.
void Tap(Elements::ButtonElement& button)
{
    button.OnInteraction(button.FullId(), Elements::InteractionType::Click);
}

} // namespace

void RealitySelectRoad::Attach(Engine::Runtime& runtime, const AppOptions& options)
{
    if (options.RealitySelect.empty())
        return;
    auto& road = runtime.CreateObject(kObjectName, &runtime.PersistentScene()).AddComponent<RealitySelectRoad>();
    road.m_target = options.RealitySelect;
    road.m_events = Core::StaticCh<Elements::EvtScreenOpened>::Subscribe(
        [&road](const Elements::EvtScreenOpened& opened)
        {
            // Remembers that the map has opened at some time; whether it is the current screen now
            // is asked separately through MapIsCurrent.
            if (opened.ScreenId == Core::Constants::UIScreenConst::MapId)
                road.m_mapOpened = true;
        });
    road.m_events.Move(Core::StaticCh<Activities::EvtRealitySwitched>::Subscribe(
        [&road](const Activities::EvtRealitySwitched&)
        {
            // An event outside WaitForSwitch is neither logged nor taken as the answer.
            if (road.Finished() || road.m_step != Step::WaitForSwitch)
                return;
            AppLog().Info("EvtRealitySwitched received");
            // m_frames runs on, so the switch and the banner share kAnswerFrames: an event after
            // 200 frames leaves 400 for the banner.
            road.m_step = Step::WaitForBanner;
        }));
}

void RealitySelectRoad::LateUpdate()
{
    if (Finished())
        return;
    switch (m_step)
    {
    case Step::WaitForMap:
        // The later steps use Overlay() without a null test, so this one holds until the
        // controller exists.
        if (!m_mapOpened || !Landed() || !MapIsCurrent() || Overlay() == nullptr)
            return;
        // The scripted player answers the map's prompts; the overlay waits until they have stayed closed.
        m_frames = PopupScreensShown::Now().MapPrompt ? 0 : m_frames + 1;
        // A prompt after nine closed frames puts the count back to 0, and ten more are needed.
        if (m_frames >= kPromptsSettleFrames)
            PressMapButton();
        return;
    case Step::WaitForOverlay:
        if (Overlay()->IsOpen())
            Select();
        else if (++m_frames > kOpenFrames)
            FinishWithLine("reality select: the overlay did not open");
        return;
    case Step::Settle:
        // With a limit of 15, go is pressed on the 16th frame after the snap.
        if (++m_frames > kSettleFrames)
            PressGo();
        return;
    case Step::WaitForSwitch:
        if (++m_frames > kAnswerFrames)
            FinishWithLine(std::string("reality select: the switch to ") + m_target + " was not answered");
        return;
    case Step::WaitForBanner:
        // The banner shows over the map once the overlay has closed behind it.
        if (Overlay()->NewRealityRect().Visible() && !Overlay()->IsOpen())
        {
            AppLog().Info("reality banner {0}", Overlay()->SelectedRealityId());
            Finish();
        }
        else if (++m_frames > kAnswerFrames)
            FinishWithLine(std::string("reality select: no banner for ") + m_target);
        return;
    }
}

void RealitySelectRoad::PressMapButton()
{
    const auto button = Elements::UIManagerExtensions::GetElement<Elements::ButtonElement>(kSwitchButton);
    if (button == nullptr)
    {
        FinishWithLine("reality select: the map has no reality switch button");
        return;
    }
    // Step and counter change before the tap, so whatever the tap sets off already finds the road
    // waiting for the overlay.
    m_step = Step::WaitForOverlay;
    m_frames = 0;
    Tap(*button);
}

void RealitySelectRoad::Select()
{
    auto& overlay = *Overlay();
    const auto& entries = overlay.Entries();
    // The distance from the first entry is the index reported to the list: a match on the third
    // entry gives 2.
    const auto listed = std::find_if(entries.begin(), entries.end(),
                                     [this](const auto& entry) { return entry->RealityId() == m_target; });
    if (listed == entries.end())
    {
        std::vector<std::string> ids;
        for (const auto& entry : entries)
            ids.emplace_back(entry->RealityId());
        FinishWithLine(std::string("reality select: ") + Core::Echo(m_target) + " is not listed", KnownNames("realities", ids));
        return;
    }
    // The list's control reports the entry it snapped to.
    overlay.RealityList().OnInteraction(static_cast<int>(listed - entries.begin()));
    m_frames = 0;
    m_step = Step::Settle;
}

void RealitySelectRoad::PressGo()
{
    auto& overlay = *Overlay();
    const bool go = overlay.GoEnabled();
    AppLog().Info("reality select: selected {0}, energy {1} of {2}, cost {3}, go {4}", overlay.SelectedRealityId(),
                  overlay.Owned(), overlay.Cap(), overlay.Cost(), go ? "enabled" : "disabled");
    m_frames = 0;
    // A disabled go is a valid outcome: the line above reports it, the back button is tapped to
    // close the overlay, and the step ends without a failure message.
    if (!go)
    {
        Tap(overlay.BackButton());
        Finish();
        return;
    }
    // Must precede the tap: the event handler ignores a switch reported in another step, so one
    // answered during the tap would be lost.
    m_step = Step::WaitForSwitch;
    Tap(overlay.GoButton());
}

} // namespace Ruvadi::App
