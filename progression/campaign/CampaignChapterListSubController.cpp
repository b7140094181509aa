/*
 * Builds one chapter row under the owner's controller and keeps two independent facts on it:
 * whether the chapter is available, asked of the campaign manager, and whether it is selected,
 * told by the owner. The constructor paints both once. Nothing here listens for changes, so the
 * owner has to call UpdateUI after progress moves and SetSelected when the choice does. A click
 * travels the other way, from the button through OnChapterSelected to the owner's callback, and
 * leaves the row's own look unchanged.
 */
#include "progression/campaign/CampaignChapterListSubController.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "progression/api/ICampaignManager.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/api/TextReference.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/framework/elements/TextReferenceList.h"

#include <utility>
#include <vector>

namespace Ruvadi::Progression::Campaign
{
namespace
{

namespace Framework = UI::Framework;

const Core::LogGroup& Log()
{
    // Made on the first call instead of during static initialisation, so it does not depend on the
    // order in which source files are initialised.
    static const Core::LogGroup& s_log =
        Core::LogGroup::Create(CampaignChapterListSubController::kLogGroup, Core::LogLevel::Error);
    return s_log;
}

} // namespace

// The button's callback captures this, so the row must stay at its address for as long as the
// button can be clicked.
CampaignChapterListSubController::CampaignChapterListSubController(std::string id,
                                                                   const std::string& parentControllerId,
                                                                   std::string campaignId, int chapterIdx,
                                                                   int difficultyIdx, bool isSelected,
                                                                   OnChapterSelectedAction onChapterSelected)
    : BaseSubController(std::move(id)), m_campaignId(std::move(campaignId)), m_chapterIdx(chapterIdx),
      m_difficultyIdx(difficultyIdx), m_onChapterSelected(std::move(onChapterSelected)),
      m_lockedCover(
          Framework::MakeElement<Framework::RectElement>(ElementId("list_rect_locked"), parentControllerId, false)),
      m_chapterLabel(Framework::MakeElement<Framework::TextElement>(ElementId("list_txt_chapter"), parentControllerId,
                                                                    std::string())),
      m_background(Framework::MakeElement<Framework::ImageElement>(ElementId("list_img_bg"), parentControllerId,
                                                                   std::string(), 1.0f)),
      m_mainButton(Framework::MakeElement<Framework::ButtonElement>(
          ElementId("list_btn_main"), parentControllerId, std::string(), std::string(), [this] { OnChapterSelected(); },
          Framework::TextReferenceList())),
      m_outline(Framework::MakeElement<Framework::ImageElement>(ElementId("list_img_outline"), parentControllerId,
                                                                std::string(), 1.0f))
{
    SetSelected(isSelected);
    UpdateUI();
}

void CampaignChapterListSubController::UpdateUI()
{
    const auto* campaigns = Core::Singleton<ICampaignManager>::Get(); // none: the chapter reads as locked
    if (campaigns == nullptr)
        Log().Warning("{0}: no campaign manager; chapter {1} of {2} shows locked", Id(), m_chapterIdx, m_campaignId);
    // The null test comes first and skips the call. The difficulty is passed along, but
    // CampaignManager gives the same answer for each difficulty.
    const bool available =
        campaigns != nullptr && campaigns->IsCampaignChapterAvailable(m_campaignId, m_chapterIdx, m_difficultyIdx);
    m_lockedCover->SetActive(!available, false);
    // The label is a text key with one number token: index 0 passes "1", index 4 passes "5".
    m_chapterLabel->SetText(
        kChapterLabelKey,
        std::make_shared<const std::vector<Framework::TextReference>>(std::vector<Framework::TextReference>{
            Framework::TextReference(Framework::TokenTypeEnum::Number, std::to_string(m_chapterIdx + 1))}));
}

void CampaignChapterListSubController::SetSelected(bool isSelected)
{
    if (const auto* ui = Core::Singleton<Framework::IUIManager>::Get()) // none: the colours stay as they are
        if (const auto* colors = ui->ColorConfig())
            m_background->SetColor(isSelected ? colors->TabButtonSelected : colors->TabButtonUnselected);
    // Outside the colour checks, so the outline follows the selection even without a UI manager or
    // colour config.
    m_outline->SetActive(isSelected);
}

void CampaignChapterListSubController::EnableInteraction(bool enable)
{
    m_mainButton->SetActive(enable);
}

// An empty callback makes this a no-op; calling it unchecked would throw std::bad_function_call.
void CampaignChapterListSubController::OnChapterSelected()
{
    if (m_onChapterSelected)
        m_onChapterSelected(m_chapterIdx);
}

} // namespace Ruvadi::Progression::Campaign
