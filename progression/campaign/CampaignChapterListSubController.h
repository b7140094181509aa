#pragma once
// One chapter of a campaign in a campaign screen's chapter list: the chapter's short label ("Chapter {n}", n the
// chapter's position + 1), a locked cover while the chapter is not available, and the selection's background colour
// and outline; a click on its button hands the chapter's index to the owner. Its elements are the item id followed
// by ".list_rect_locked", ".list_txt_chapter", ".list_img_bg", ".list_btn_main" and ".list_img_outline", made under
// the owner's controller. Main thread only.
//
//     CampaignChapterListSubController item("list_chapters.chapter_0", "Campaign_Controller", "Story", 0, 0, true,
//                                           [this](int chapterIdx) { SelectChapter(chapterIdx); });

#include "ui/framework/controllers/BaseSubController.h"

#include <functional>
#include <memory>
#include <string>

namespace Ruvadi::UI::Framework
{
class ButtonElement;
class ImageElement;
class RectElement;
class TextElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::Progression::Campaign
{

class CampaignChapterListSubController final : public UI::Framework::BaseSubController
{
public:
    static constexpr const char* kLogGroup = "ui.campaign_chapter_list_sub_controller";
    static constexpr const char* kChapterLabelKey = "UI.Campaign.txt_chapter_short_label";

    using OnChapterSelectedAction = std::function<void(int chapterIdx)>;

    CampaignChapterListSubController(std::string id, const std::string& parentControllerId, std::string campaignId,
                                     int chapterIdx, int difficultyIdx, bool isSelected,
                                     OnChapterSelectedAction onChapterSelected);

    // The locked cover and the label, as the campaign manager answers now.
    void UpdateUI();
    void SetSelected(bool isSelected);
    void EnableInteraction(bool enable);
    void OnChapterSelected();
    void Dispose() override {}

    [[nodiscard]] int ChapterIdx() const { return m_chapterIdx; }

private:
    std::string m_campaignId;
    int m_chapterIdx;
    int m_difficultyIdx;
    OnChapterSelectedAction m_onChapterSelected;
    std::shared_ptr<UI::Framework::RectElement> m_lockedCover;
    std::shared_ptr<UI::Framework::TextElement> m_chapterLabel;
    std::shared_ptr<UI::Framework::ImageElement> m_background;
    std::shared_ptr<UI::Framework::ButtonElement> m_mainButton;
    std::shared_ptr<UI::Framework::ImageElement> m_outline;
};

} // namespace Ruvadi::Progression::Campaign
