/*
 * Shows one slot record as a title, a progress text, a filled bar and a claim button, and redraws
 * them whenever a slot record arrives on the records channel. The constructor builds the elements
 * first, then subscribes, then draws once from the record it was given. Each arriving record
 * passes through OnRecord, which may replace the kept copy before UpdateMissionUI reads it.
 * Pressing the button only runs the action passed in by the owner.
 */
#include "progression/missions/CompleteAllMissionSubController.h"

#include "core/LogGroup.h"
#include "protocol/inventory/DailyMissionSlots.h"
#include "state/api/StateChannels.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/framework/elements/TextReferenceList.h"

#include <algorithm>
#include <utility>

namespace Ruvadi::Progression::Missions
{
namespace
{

namespace F = UI::Framework;

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log =
        Core::LogGroup::Create(CompleteAllMissionSubController::kLogGroup, Core::LogLevel::Error);
    return s_log;
}

} // namespace

CompleteAllMissionSubController::CompleteAllMissionSubController(
    std::string id, const std::string& parentControllerId,
    std::optional<Protos::Inventory::DailyMissionSlotStatusProto> slotStatus, std::function<void()> onClaimRewards)
    : BaseSubController(std::move(id)), _slotStatusProto(std::move(slotStatus)),
      _onClaimRewards(std::move(onClaimRewards))
{
    const auto& cid = parentControllerId;
    _parentRect = F::MakeElement<F::RectElement>(ElementId("rect_parent"), cid, true);
    _portrait = F::MakeElement<F::ImageElement>(ElementId("img_portrait"), cid, std::string(), 1.0F);
    _progressFill = F::MakeElement<F::ImageElement>(ElementId("img_progress_fill"), cid, std::string(), 0.0F);
    _title = F::MakeElement<F::TextElement>(ElementId("txt_title"), cid, std::string(), F::TextReferenceList());
    m_progress = F::MakeElement<F::TextElement>(ElementId("txt_progress"), cid, std::string(), F::TextReferenceList());
    m_claimButton = F::MakeElement<F::ButtonElement>(
        ElementId("btn_claim_rewards"), cid, std::string(), std::string(),
        m_self.Bind([](CompleteAllMissionSubController& row) { row.OnClaimRewards(); }), F::TextReferenceList());
    // Hidden before the first draw, because UpdateMissionUI only ever turns the button on.
    m_claimButton->SetActive(false);
    _ch.Move(State::StateChannels::SubscribeRecords<Protos::Inventory::DailyMissionSlotStatusProto>(
        m_self.Bind([](CompleteAllMissionSubController& row, const Protos::Inventory::DailyMissionSlotStatusProto& r)
                    { row.OnRecord(r); })));
    UpdateMissionUI();
}

// For example, 3 of 4 gives 0.75 and 5 of 4 is held at 1. The total is tested first, so the
// division never sees zero.
float CompleteAllMissionSubController::ProgressFill(std::int32_t progress, std::int32_t total) noexcept
{
    if (total <= 0)
        return 1.0F;
    return std::clamp(static_cast<float>(progress) / static_cast<float>(total), 0.0F, 1.0F);
}

// A row built without a record never adopts one from here, since there is no id to match against.
// The redraw runs for other slots' records too and then shows the same values again.
void CompleteAllMissionSubController::OnRecord(const Protos::Inventory::DailyMissionSlotStatusProto& record)
{
    // The channel carries every slot's records: only this row's own one replaces what it shows.
    if (_slotStatusProto && record.Id == _slotStatusProto->Id)
        _slotStatusProto = record;
    UpdateMissionUI();
}

void CompleteAllMissionSubController::UpdateMissionUI()
{
    // Without a record the elements keep what they last showed, and the missing record is logged
    // on every call.
    if (!_slotStatusProto)
    {
        Log().Error("DailyMissionSlotStatusProto is null!");
        return;
    }
    const auto& data = _slotStatusProto->AllMissionCompleted();
    _title->SetText(kTitleText, F::TextReferenceList());
    m_progress->SetText(Protos::Inventory::AllMissionsProgressText(data), F::TextReferenceList());
    _progressFill->SetFillAmount(ProgressFill(data.AllMissionCompletedProgress, data.TotalMission));
    // Shown once reached; a later update of the same content does not hide it again.
    if (Protos::Inventory::AreAllMissionsComplete(data))
        m_claimButton->SetActive(true);
}

void CompleteAllMissionSubController::OnClaimRewards()
{
    if (_onClaimRewards)
        _onClaimRewards();
}

// Drops the record and the subscription together, so a later UpdateMissionUI stops at its null
// check.
void CompleteAllMissionSubController::Dispose()
{
    _slotStatusProto.reset();
    _ch.Dispose();
}

} // namespace Ruvadi::Progression::Missions
