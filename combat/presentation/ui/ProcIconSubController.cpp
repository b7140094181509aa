/*
 * Drives a row of status-effect icons from a fixed pool, so that no icon is created while a fight
 * runs. The pool looks up a proc among the shown icons first and counts it up there; only an
 * unknown proc takes an icon out of the free map, gets its picture and background, then its count.
 * Each icon travels between the shown list and the free map under its own slot number. The pool's
 * methods keep an icon in exactly one of the two.
 */
#include "combat/presentation/ui/ProcIconSubController.h"

#include "combat/presentation/encounters/CombatVisualsSettings.h"
#include "combat/presentation/runner/CombatRunner.h"
#include "combat/presentation/ui/InCombatButtonSubController.h"
#include "core/LogGroup.h"
#include "ui/framework/controls/UIAssetLoadHelper.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/TextElement.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace Ruvadi::Combat::Presentation
{
namespace
{

namespace F = UI::Framework;
using Protos::Gmt::Combat::CCOProcCategory;

// The combat settings of the running fight; null outside combat or before its scene loaded.
const CombatVisualsSettings* FightSettings()
{
    // Looked up anew at each call and not kept, so a pooled icon takes the colours of whichever
    // fight runs when its proc is set.
    const CombatRunner* fight = InCombatButtonSubController::RunningFight();
    return fight != nullptr ? fight->CombatSettings() : nullptr;
}

// The prefix carries its own trailing dot: "enemy_controller.7." with slot 2 gives
// "enemy_controller.7.proc_list.proc_2".
std::string PoolIconId(std::string_view prefix, std::int32_t slot)
{
    std::string id(prefix);
    id += "proc_list.proc_";
    id += std::to_string(slot);
    return id;
}

} // namespace

ProcIconSubController::ProcIconSubController(std::string id, std::string parentControllerId, std::int32_t index)
    : BaseSubController(std::move(id)), Index(index), _parentControllerId(std::move(parentControllerId))
{
    // The constructor's parameter has been moved from by now, so the elements take the parent id
    // from the member.
    _procIcon = F::MakeElement<F::ImageElement>(ElementId("img_icon"), _parentControllerId, std::string(), 1.0f);
    _procBuffBg =
        F::MakeElement<F::ImageElement>(ElementId("img_icon_buff_bg"), _parentControllerId, std::string(), 1.0f);
    _procDebuffBg =
        F::MakeElement<F::ImageElement>(ElementId("img_icon_debuff_bg"), _parentControllerId, std::string(), 1.0f);
    _dividerImg = F::MakeElement<F::ImageElement>(ElementId("img_divider"), _parentControllerId, std::string(), 1.0f);
    _durationTxt = F::MakeElement<F::TextElement>(ElementId("txt_duration"), _parentControllerId);
}

ProcIconSubController::ProcIconSubController(std::string id, std::string parentControllerId,
                                             const std::string& procName, CCOProcCategory procType, std::int32_t count,
                                             std::int32_t index)
    : ProcIconSubController(std::move(id), std::move(parentControllerId), index)
{
    // The delegated constructor has finished here, so the elements that Configure writes to exist.
    Configure(procName, procType, count);
}

ProcIconSubController::~ProcIconSubController() = default;

const Ruvadi::Core::LogGroup& ProcIconSubController::Log()
{
    static const Ruvadi::Core::LogGroup& s_log =
        Ruvadi::Core::LogGroup::Create("combat.proc_icon", Ruvadi::Core::LogLevel::Warning);
    return s_log;
}

// Changes the picture only. It leaves CurrDuration as it was and hides the number, so SetDuration
// has to follow, as in Configure and SetProc.
void ProcIconSubController::SetNewProc(const std::string& procName, CCOProcCategory procType)
{
    ProcId = procName;
    _procIcon->SetImagePath(F::UIAssetLoadHelper::GetProcIcon(procName), {});
    // A pooled icon may still carry the background of its last proc, so both go off before the
    // switch turns at most one on.
    _procBuffBg->SetActive(false);
    _procDebuffBg->SetActive(false);
    const CombatVisualsSettings* settings = FightSettings();
    switch (procType)
    {
    case CCOProcCategory::CCO_PC_POSITIVE:
        _procBuffBg->SetImagePath(F::UIAssetLoadHelper::GetProcBg(true), {});
        // Without settings the image and background still show, in the colours their elements
        // already have.
        if (settings != nullptr)
        {
            _procBuffBg->SetColor(settings->BuffProcBg);
            _procIcon->SetColor(settings->BuffProcIcon);
        }
        _procBuffBg->SetActive(true);
        break;
    case CCOProcCategory::CCO_PC_NEGATIVE:
        _procDebuffBg->SetImagePath(F::UIAssetLoadHelper::GetProcBg(false), {});
        if (settings != nullptr)
        {
            _procDebuffBg->SetColor(settings->DebuffProcBg);
            _procIcon->SetColor(settings->DebuffProcIcon);
        }
        _procDebuffBg->SetActive(true);
        break;
    case CCOProcCategory::CCO_PC_UNDEFINED:
    case CCOProcCategory::CCO_PC_NONE:
        break;
    default:
        // A template value this client does not know: the proc still shows, as one without a kind.
        Log().Warning("Proc {0} has the unknown proc type {1}: shown without a background", procName,
                      static_cast<std::int32_t>(procType));
        break;
    }
    SetDurationVisible(false);
    _procIcon->SetActive(true);
}

// A count of 3 shows "3" under the divider; 1 hides both. The text is not rewritten below 2, as it
// is hidden then.
void ProcIconSubController::SetDuration(std::int32_t count)
{
    CurrDuration = count;
    SetDurationVisible(count > 1);
    if (count >= 2)
        _durationTxt->SetText(std::to_string(count), {});
}

void ProcIconSubController::Configure(const std::string& procName, CCOProcCategory procType, std::int32_t count)
{
    SetNewProc(procName, procType);
    SetDuration(count);
}

void ProcIconSubController::Reset()
{
    _procIcon->SetImagePath(std::string(), {});
    ProcId.reset();
    _procIcon->SetActive(false);
    SetDurationVisible(false);
}

void ProcIconSubController::SetDurationVisible(bool visible)
{
    _dividerImg->SetActive(visible);
    _durationTxt->SetActive(visible);
}

ProcIconHandler::ProcIconHandler(const std::string& idPrefix, const std::string& parentControllerId)
{
    // Key and Index are the same number from the start. The other methods rely on this when they
    // put an icon back under its Index.
    for (std::int32_t slot = 0; slot < MAX_POOL_AMOUNT; ++slot)
        _inActive.emplace(
            slot, std::make_shared<ProcIconSubController>(PoolIconId(idPrefix, slot), parentControllerId, slot));
}

ProcIconHandler::~ProcIconHandler() = default;

void ProcIconHandler::SetProc(const std::string& procId, CCOProcCategory type, std::int32_t count)
{
    if (count == 0)
        return;
    // A proc already shown counts up even while every icon is in use; only a new proc needs a free icon.
    if (AddDurationToProc(procId, count))
        return;
    if (_inActive.empty())
        return;
    // The map is ordered, so this is the lowest free slot. The pointer is moved out of the entry,
    // and the entry is erased at once so that no null icon stays in the map.
    auto free = _inActive.begin();
    std::shared_ptr<ProcIconSubController> icon = std::move(free->second);
    _inActive.erase(free);
    icon->SetNewProc(procId, type);
    icon->SetDuration(count);
    // Read before the icon is moved away. As the lowest free slot is taken, the slots below it are
    // all shown, so the slot number is also the place in the list: with slots 0 and 2 shown, slot
    // 1 goes in between them.
    const auto at = static_cast<std::size_t>(icon->Index);
    if (at < Active.size())
        Active.insert(Active.begin() + static_cast<std::ptrdiff_t>(at), std::move(icon));
    else
        Active.push_back(std::move(icon));
}

// From a count of 2, a delta of -1 leaves 1 and the icon stays without a number; another -1 gives
// 0 and the icon goes back to the free map.
bool ProcIconHandler::AddDurationToProc(const std::string& procId, std::int32_t delta)
{
    if (delta == 0)
        return false;
    for (auto it = Active.rbegin(); it != Active.rend(); ++it)
    {
        ProcIconSubController& icon = **it;
        if (icon.ProcId != procId)
            continue;
        icon.SetDuration(icon.CurrDuration + delta);
        if (icon.CurrDuration < 1)
        {
            // The free map takes its share of the icon before the erase, because the erase
            // invalidates the iterator. The base of the next reverse iterator points at the very
            // element that the reverse iterator denotes.
            _inActive[icon.Index] = *it;
            Active.erase(std::next(it).base());
        }
        return true;
    }
    return false;
}

// Drops the proc whatever its count, unlike a negative delta in AddDurationToProc. A proc that is
// not shown changes nothing.
void ProcIconHandler::RemoveProc(const std::string& procId)
{
    for (auto it = Active.rbegin(); it != Active.rend(); ++it)
    {
        if ((*it)->ProcId != procId)
            continue;
        (*it)->Reset();
        _inActive[(*it)->Index] = *it;
        Active.erase(std::next(it).base());
        return;
    }
}

void ProcIconHandler::ResetAll()
{
    // The list is only cleared after the loop, so each icon is already held by the free map when
    // the list lets go of it.
    for (auto& icon : Active)
    {
        icon->Reset();
        _inActive[icon->Index] = icon;
    }
    Active.clear();
}

} // namespace Ruvadi::Combat::Presentation
