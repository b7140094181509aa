/*
 * Follows the roster screen through a small state machine, advanced once per frame by LateUpdate,
 * and logs what it finds. The states run from the built roster to the optional search, the
 * optional gear tab and, if asked for, the craft of its first craftable tile and the gear stats
 * that follow. The Shown helpers return null until their part of the screen is up, so a state
 * simply asks again next frame. m_shownAtFrame is the frame a wait is counted from, and a wait
 * that runs past kGiveUpAfterFrames finishes the road with a reason. The move from Crafting to
 * WaitForStats is made by the craft popup's callback, not by LateUpdate.
 */
#include "roads/combat/RosterRoad.h"

#include "app/common/AppLog.h"
#include "avatar/ui/AvatarCollectableCraftController.h"
#include "core/Format.h"
#include "core/Singleton.h"
#include "core/constants/UIScreenConst.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/InputField.h"
#include "progression/api/IAvatarCollectableCard.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/api/UIScreenData.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/screens/RosterGearTabController.h"
#include "ui/screens/RosterScreenController.h"
#include "ui/screens/templates/RosterGearTabView.h"

#include <algorithm>

namespace Ruvadi::App
{
namespace
{

constexpr const char* kObjectName = "[roster]";
using UI::Screens::RosterScreenController;

} // namespace

void RosterRoad::Attach(Engine::Runtime& runtime, const AppOptions& options)
{
    const bool gearTab = options.RosterTab == "gear";
    // A search given as empty text still counts, since only its presence is tested. A roster
    // screen among the requested screens is enough too, even with no search or tab.
    const bool asked = options.RosterSearch.has_value() || gearTab ||
                       std::any_of(options.Screens.begin(), options.Screens.end(),
                                   [](const AppOptions::ScreenStep& step)
                                   { return step.ScreenId == Core::Constants::UIScreenConst::RosterId; });
    // The road is created in both cases; the flag passed here tells them apart.
    auto& road = runtime.CreateObject(kObjectName, &runtime.PersistentScene())
                     .AddComponent<RosterRoad>(asked ? Asked::Yes : Asked::No);
    road.m_search = options.RosterSearch;
    road.m_gearTab = gearTab;
    road.m_craft = options.RosterCraft;
}

const RosterScreenController* RosterRoad::ShownRoster()
{
    const auto& ui = Core::Singleton<UI::Framework::IUIManager>::Require();
    const auto screen = ui.CurrScreen();
    if (screen == nullptr || screen->ScreenId() != Core::Constants::UIScreenConst::RosterId)
        return nullptr;
    const auto* roster =
        dynamic_cast<const RosterScreenController*>(ui.GetController(RosterScreenController::CONTROLLER_ID));
    // A controller without entries is treated as not shown, so the road keeps waiting instead of
    // logging a count of 0.
    return roster != nullptr && roster->EntryCount() > 0 ? roster : nullptr;
}

Engine::InputField* RosterRoad::SearchField(const Engine::Runtime& runtime)
{
    if (ShownRoster() == nullptr)
        return nullptr;
    auto* object = runtime.Find(kSearchInput);
    // A field that exists but is inactive counts as absent. LateUpdate uses this as its second
    // sign, after the entries, that the roster is ready.
    return object != nullptr && object->ActiveInHierarchy() ? object->GetComponent<Engine::InputField>() : nullptr;
}

std::string RosterRoad::BuiltLine(const RosterScreenController& roster)
{
    return Core::Format("roster: {0} entries, {1} unlocked", roster.EntryCount(), roster.UnlockedCount());
}

std::string RosterRoad::SearchLine(std::string_view text, std::size_t shown)
{
    return Core::Format("roster search \"{0}\": {1} shown", text, shown);
}

const UI::Screens::RosterGearTabController* RosterRoad::ShownGearTab(const Engine::Runtime& runtime)
{
    using UI::Screens::RosterGearTabController;
    if (ShownRoster() == nullptr)
        return nullptr;
    const auto* page = runtime.Find(UI::Screens::RosterGearTabView::kPage);
    // Whether the tab is up is judged by its page object being active; the controller is fetched
    // only after that.
    if (page == nullptr || !page->ActiveInHierarchy())
        return nullptr;
    return dynamic_cast<const RosterGearTabController*>(
        Core::Singleton<UI::Framework::IUIManager>::Require().GetController(RosterGearTabController::CONTROLLER_ID));
}

std::string RosterRoad::GearLine(const UI::Screens::RosterGearTabController& gear)
{
    return Core::Format("roster gear: {0} craftable, {1} missing materials, {2} crafted",
                        gear.CraftableEntries().size(), gear.NotEnoughMaterialsEntries().size(),
                        gear.CraftedEntries().size());
}

bool RosterRoad::CraftFirstTile()
{
    using UI::Screens::RosterGearTabController;
    auto* gear = dynamic_cast<RosterGearTabController*>(
        Core::Singleton<UI::Framework::IUIManager>::Require().GetController(RosterGearTabController::CONTROLLER_ID));
    // front() is valid only on a non-empty list, so the order of these tests matters.
    if (gear == nullptr || gear->CraftableEntries().empty() || gear->CraftableEntries().front() == nullptr)
        return false;
    auto* popup = dynamic_cast<Avatar::UI::AvatarCollectableCraftController*>(&gear->CraftOverlay());
    if (popup == nullptr)
        return false;
    // Held by value, so the calls below do not depend on the tile still being there.
    const Progression::AvatarCollectableUIData data = gear->CraftableEntries().front()->Data();
    m_crafted = data.AvatarCollectableId;
    // The observer is set before the craft is started, so that the answer finds it in place. A
    // status other than "SUCCESS" finishes the road with a failure; success lets the road look for
    // the stats popup.
    popup->SetObservers({.Crafted =
                             [this](const std::string& id, const std::string& status)
                         {
                             AppLog().Info("roster gear: craft {0} -> {1}", id, status);
                             if (status != "SUCCESS")
                                 return Finish(Core::Format("the craft of {0} failed", id));
                             m_step = Step::WaitForStats;
                         },
                         .EquipSaved = {}});
    gear->ShowCraftPopup(data); // the tile's tap
    popup->CraftCostume();      // the popup's craft button
    return true;
}

void RosterRoad::LateUpdate()
{
    if (Finished())
        return;
    auto& runtime = GetRuntime();
    switch (m_step)
    {
    case Step::WaitForRoster:
    {
        const auto* roster = ShownRoster();
        if (roster == nullptr || SearchField(runtime) == nullptr)
        {
            // Giving up needs a step of the run: a road without one goes on waiting for the roster
            // with no limit and holds nothing up.
            if (HasStep() && LandedAndSettled(kGiveUpAfterFrames))
                Finish("the roster screen did not show");
            return;
        }
        AppLog().Info("{0}", BuiltLine(*roster));
        m_shownAtFrame = runtime.FrameCount();
        if (!m_search && !m_gearTab)
            return Finish();
        // With a search, the fallthrough checks it in this same frame. With only the gear tab, the
        // test at the top of the next case returns, and the tab is first looked for on the next
        // frame.
        m_step = m_search ? Step::WaitForSearch : Step::WaitForGearTab;
        [[fallthrough]];
    }
    case Step::WaitForSearch:
    {
        if (m_step != Step::WaitForSearch)
            return;
        const auto* roster = ShownRoster();
        // The roster's own search text is compared, not the input field's, so the count is logged
        // only once the search has reached the roster. m_search holds a value here, as this state
        // is entered only with one.
        if (roster != nullptr && roster->SearchText() == m_search)
        {
            AppLog().Info("{0}", SearchLine(*m_search, roster->ShownCount()));
            // Restarts the count, so the gear tab gets its full wait however long the search took.
            m_shownAtFrame = runtime.FrameCount();
            if (!m_gearTab)
                return Finish();
            m_step = Step::WaitForGearTab;
        }
        else if (runtime.FrameCount() > m_shownAtFrame + kGiveUpAfterFrames)
            Finish("the search did not reach the roster");
        return;
    }
    case Step::WaitForGearTab:
    {
        if (const auto* gear = ShownGearTab(runtime))
        {
            AppLog().Info("{0}", GearLine(*gear));
            if (!m_craft)
                return Finish();
            // The wait for the craft's answer is counted from here.
            m_shownAtFrame = runtime.FrameCount();
            if (!CraftFirstTile())
                return Finish("the gear tab has no craftable tile");
            m_step = Step::Crafting;
        }
        else if (runtime.FrameCount() > m_shownAtFrame + kGiveUpAfterFrames)
            Finish("the roster's gear tab did not show");
        return;
    }
    case Step::Crafting:
        // The comparison is strict: the frame exactly kGiveUpAfterFrames after the start still
        // waits, and the next one gives up.
        if (runtime.FrameCount() > m_shownAtFrame + kGiveUpAfterFrames)
            Finish(Core::Format("the craft of {0} got no answer", m_crafted));
        return;
    case Step::WaitForStats:
    {
        const auto* gear = ShownGearTab(runtime);
        // Both are required: the tab still shown and its stats popup visible. The callback does
        // not restart m_shownAtFrame, so the craft's answer and this popup share one allowance of
        // frames.
        if (gear != nullptr && gear->GearStatsPopup().PopupRect().Visible())
        {
            AppLog().Info("roster gear: gear stats shown for {0}", m_crafted);
            return Finish();
        }
        if (runtime.FrameCount() > m_shownAtFrame + kGiveUpAfterFrames)
            Finish(Core::Format("the gear stats of {0} did not show", m_crafted));
        return;
    }
    }
}

} // namespace Ruvadi::App
