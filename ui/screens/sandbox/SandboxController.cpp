/*
 * Builds a page of sections, one shown at a time, and wires its controls to a visible or logged
 * reaction. The constructor makes the single elements first, then the section, letter and tab
 * buttons in loops, and last the list rows. A click runs a lambda that holds a plain this pointer
 * and switches the section, writes a result text, drives the tween or the tab view, or logs. Row
 * clicks come back through the callbacks given with SetData and end in the two pressed handlers.
 * The row controllers are also kept in member vectors, which Dispose walks and empties.
 */
#include "ui/screens/sandbox/SandboxController.h"

#include "core/LogGroup.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/ListElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TabViewElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/framework/elements/TweenElement.h"
#include "ui/screens/sandbox/SandboxListSubController.h"
#include "ui/screens/sandbox/SandboxListSubController2.h"

#include <functional>
#include <utility>

namespace Ruvadi::UI::Screens::Sandbox
{
namespace
{

namespace Elements = Framework;
using Section = SandboxController::Section;

// One section's fixed data: the ids of its rect and its button, the button's text, and whether the
// rect is active at the start. Exactly one row should start active, since ShowSection keeps one
// section visible from then on. A table with a row too few would still compile and leave null
// pointers at its end, from which the helpers below would build a std::string.
struct SectionRow
{
    const char* Rect;
    const char* Button;
    const char* Label;
    bool StartsActive;
};

// In the order of Section.
constexpr std::array<SectionRow, SandboxController::kSectionCount> kSections{{
    {"sandbox_rect_main", "sandbox_btn_main_section", "Main", true},
    {"sandbox_rect_buttons", "sandbox_btn_button_section", "Buttons", false},
    {"sandbox_rect_text", "sandbox_btn_text_section", "Text", false},
    {"sandbox_rect_scrollview", "sandbox_btn_scrollview_section", "Scroll View", false},
    {"sandbox_rect_scrollview_recycle", "sandbox_btn_scrollview_recycle_section", "Scroll View (Pooling/Recycling)",
     false},
    {"sandbox_rect_scrollview_snap", "sandbox_btn_scrollview_snap_section", "Scroll View (Snap)", false},
    {"sandbox_rect_image", "sandbox_btn_image_section", "Image", false},
    {"sandbox_rect_tween", "sandbox_btn_tween_section", "Tween", false},
    {"sandbox_rect_sublist", "sandbox_btn_sublist", "Nested Lists", false},
    {"sandbox_rect_tabview", "sandbox_btn_tabview", "Tab View", false},
}};

// This and the next helpers fill in the controller id that the elements share. The id is copied
// into a std::string, so a caller may pass the c_str() of a local.
std::shared_ptr<Elements::RectElement> Rect(const char* id, bool active)
{
    return Elements::MakeElement<Elements::RectElement>(std::string(id), std::string(SandboxController::_controllerId),
                                                        active);
}

std::shared_ptr<Elements::TextElement> Text(const char* id, const char* text)
{
    return Elements::MakeElement<Elements::TextElement>(std::string(id), std::string(SandboxController::_controllerId),
                                                        text);
}

std::shared_ptr<Elements::ImageElement> Image(const char* id, const char* path)
{
    return Elements::MakeElement<Elements::ImageElement>(std::string(id), std::string(SandboxController::_controllerId),
                                                         std::string(path), 1.0F);
}

std::shared_ptr<Elements::ButtonElement> Button(const char* id, const char* text, std::function<void()> onClick)
{
    return Elements::MakeElement<Elements::ButtonElement>(
        std::string(id), std::string(SandboxController::_controllerId), text, std::string(), std::move(onClick),
        Elements::TextReferenceList());
}

std::shared_ptr<Elements::ListElement> List(const char* id)
{
    return Elements::MakeElement<Elements::ListElement>(std::string(id), std::string(SandboxController::_controllerId));
}

// Replaces the first "{0}", then the first "{1}". The format must hold both: a missing one makes
// find return npos and replace throw std::out_of_range. The second search also runs over the text
// just put in, so the first value must not contain "{1}"; the callers here pass a number.
std::string Filled(std::string_view format, const std::string& first, const std::string& second)
{
    std::string text(format);
    text.replace(text.find("{0}"), 3, first);
    text.replace(text.find("{1}"), 3, second);
    return text;
}

} // namespace

// The button lambdas capture this and read the members when clicked, not when they are made. So
// the play and stop buttons can name m_tweenControl although it comes later in this list.
SandboxController::SandboxController()
    : BaseController(_controllerId), m_log(Core::LogGroup::Create("ui.sandbox", Core::LogLevel::Debug)),
      m_buttonResultTxt(Text("sandbox_button_result_txt", "Press any button above")),
      m_svResultText(Text("sandbox_sv_result_text", "")),
      m_txtSample1Text(Text("sandbox_txt_sample_1_text", "Sample text 1")),
      m_txtTimerText(Text("sandbox_txt_timer_text", "")), m_txtTween(Text("sandbox_txt_tween", "-")),
      m_txtSublistResult(Text("sandbox_txt_sublist_result", "")), m_imgSample1(Image("sandbox_img_sample_1", "")),
      m_imgSample2(Image("sandbox_img_sample_2", "")), m_imgTween1(Image("sandbox_img_tween1", "vs_ui_vormack")),
      m_imgTween2(Image("sandbox_img_tween2", "vs_ui_nyxmere3")),
      m_btnImageChange(Button("sandbox_btn_image_change", "Change Image",
                              [this]
                              {
                                  m_imgSample1->SetImagePath("vs_ui_buttonbg1", nullptr);
                                  m_imgSample2->SetImagePath("vs_ui_buttonbg2", nullptr);
                              })),
      m_btnImageTweenPlay(
          Button("sandbox_btn_image_tween_play", "Start Tween",
                 [this] { m_tweenControl->StartSequence([this] { m_txtTween->SetText("Tween finished!", {}); }); })),
      m_btnImageTweenStop(
          Button("sandbox_btn_image_tween_stop", "Stop Tween", [this] { m_tweenControl->StopSequence(); })),
      m_tweenControl(Elements::MakeElement<Elements::TweenElement>(
          std::string("sandbox_tween_control"), std::string(_controllerId), std::function<void()>{}, nullptr)),
      m_tabView(Elements::MakeElement<Elements::TabViewElement>(std::string("sandbox_tab_view"),
                                                                std::string(_controllerId), 0)),
      m_vertList(List("sandbox_vert_list")), m_horizList(List("sandbox_horiz_list")),
      m_vertListParent(List("sandbox_vert_listparent"))
{
    // One index serves as table row, array slot and Section value, so kSections, both arrays and
    // the enum must keep the same order. The lambda takes section by value, because the loop
    // variable is gone by the time of a click.
    for (std::size_t i = 0; i < kSectionCount; ++i)
    {
        const auto section = static_cast<Section>(i);
        m_sectionRects.at(i) = Rect(kSections.at(i).Rect, kSections.at(i).StartsActive);
        m_sectionButtons.at(i) =
            Button(kSections.at(i).Button, kSections.at(i).Label, [this, section] { ShowSection(section); });
    }

    static constexpr std::array<const char*, 4> kLetters{"A", "B", "C", "D"};
    for (std::size_t i = 0; i < kLetters.size(); ++i)
    {
        const std::string letter = kLetters.at(i);
        // The id ends in the small letter that matches the label: i = 2 gives 'a' + 2 = 'c', so
        // "sandbox_btn_c" carries the text "C".
        const std::string id = std::string("sandbox_btn_") + std::string(1, static_cast<char>('a' + i));
        m_letterButtons.at(i) =
            Button(id.c_str(), kLetters.at(i),
                   [this, letter] { m_buttonResultTxt->SetText(std::string("Button ") + letter + " Pressed", {}); });
    }

    // Tab ids and labels count from 1, jump ids and the tab index from 0. For i = 0 the tab button
    // is "sandbox_btn_tab1", the jump button is "sandbox_btn_jump_tab0", both read "Tab 1", and
    // the jump calls JumpToTab(0). The loop runs over the size of m_tabButtons, so m_jumpButtons
    // needs at least as many slots, or at() throws.
    for (std::size_t i = 0; i < m_tabButtons.size(); ++i)
    {
        const std::string label = std::string("Tab ") + std::to_string(i + 1);
        const std::string tabId = std::string("sandbox_btn_tab") + std::to_string(i + 1);
        // The tab button's own callback only logs; of the two buttons made here, the jump button
        // is the one that calls the tab view.
        m_tabButtons.at(i) =
            Button(tabId.c_str(), label.c_str(), [this, label] { m_log.Debug("{0} selected", label); });
        const std::string jumpId = std::string("sandbox_btn_jump_tab") + std::to_string(i);
        const int tab = static_cast<int>(i);
        m_jumpButtons.at(i) = Button(jumpId.c_str(), label.c_str(), [this, tab] { m_tabView->JumpToTab(tab); });
    }
    m_tabView->SetOnTabChanged([this](int index) { m_log.Debug("Tab {0} selected from UI.", index); });

    // The "vert" in the first prefix matters beyond the id: OnListButtonPressed looks for it to
    // tell the two lists apart.
    FillList(*m_vertList, "sandbox_vert_list.sandbox_vert_sub_", m_vertRows);
    FillList(*m_horizList, "sandbox_horiz_list.sandbox_horiz_sub_", m_horizRows);
    m_vertList->SetOnSnappedItemAction([this](int index) { m_log.Debug("Vert List Snapped to index {0}", index); });
    m_horizList->SetOnSnappedItemAction([this](int index) { m_log.Debug("Horiz List Snapped to index {0}", index); });

    // The same steps as FillList, written out because these rows are of another type and their
    // callback carries two indexes, the row's own and that of the item inside it.
    auto nested = std::make_shared<std::vector<std::shared_ptr<Elements::ISubController>>>();
    for (int i = 0; i < kNestedRowCount; ++i)
    {
        auto row = std::make_shared<SandboxListSubController2>(
            std::string("sandbox_vert_listparent.sandbox_vert_parentsub_") + std::to_string(i), _controllerId);
        row->SetData(i, [this](int parentIndex, int index) { OnSublistButtonPressed(parentIndex, index); });
        m_nestedRows.push_back(row);
        nested->push_back(std::move(row));
    }
    m_vertListParent->SetListData(std::move(nested));
}

SandboxController::~SandboxController()
{
    Dispose();
}

// Appends to rows without clearing it, so it is meant to run once per list; a second run would add
// rows whose ids repeat. The row id is the prefix plus an index from 0, such as
// "sandbox_vert_list.sandbox_vert_sub_0".
void SandboxController::FillList(Framework::ListElement& list, const std::string& rowPrefix,
                                 std::vector<std::shared_ptr<SandboxListSubController>>& rows)
{
    auto data = std::make_shared<std::vector<std::shared_ptr<Elements::ISubController>>>();
    for (int i = 0; i < kListRowCount; ++i)
    {
        auto row = std::make_shared<SandboxListSubController>(rowPrefix + std::to_string(i), _controllerId);
        row->SetData(i, [this](int index, const std::string& rowId) { OnListButtonPressed(index, rowId); });
        // The copy for rows must come before the move below, which leaves row null.
        rows.push_back(row);
        data->push_back(std::move(row));
    }
    // Handed over last, so the list receives rows that already have their index and callback.
    list.SetListData(std::move(data));
}

// Builds a new list on each call, in a fixed order by groups. Nothing collects the members by
// itself, so a new element has to be added here by hand. The row controllers are not part of it.
Framework::FieldElementList SandboxController::FieldElements() const
{
    Framework::FieldElementList elements(m_sectionRects.begin(), m_sectionRects.end());
    elements.insert(elements.end(), m_sectionButtons.begin(), m_sectionButtons.end());
    elements.insert(elements.end(), {m_buttonResultTxt, m_svResultText, m_txtSample1Text, m_txtTimerText, m_txtTween,
                                     m_txtSublistResult, m_imgSample1, m_imgSample2, m_imgTween1, m_imgTween2});
    elements.insert(elements.end(), m_letterButtons.begin(), m_letterButtons.end());
    elements.insert(elements.end(),
                    {m_btnImageChange, m_btnImageTweenPlay, m_btnImageTweenStop, m_tweenControl, m_tabView});
    elements.insert(elements.end(), m_tabButtons.begin(), m_tabButtons.end());
    elements.insert(elements.end(), m_jumpButtons.begin(), m_jumpButtons.end());
    elements.insert(elements.end(), {m_vertList, m_horizList, m_vertListParent});
    return elements;
}

void SandboxController::ShowSection(Section section)
{
    // Hiding all rects first means the previous section need not be remembered, and asking for the
    // section already shown leaves it shown.
    for (const auto& rect : m_sectionRects)
        rect->SetActive(false, false);
    SectionRect(section).SetActive(true, false);
    // Entering the tween section starts it afresh, so a "Tween finished!" left from an earlier
    // visit is replaced by "-". Leaving the section does not stop the sequence here.
    if (section == Section::Tween)
    {
        m_tweenControl->ResetSequence();
        m_txtTween->SetText("-", {});
    }
}

void SandboxController::OnListButtonPressed(int index, const std::string& rowId)
{
    // The index is raised by one for display, so index 0 in a row id with "vert" gives "Button 1
    // pressed in vert list". Any id without "vert" counts as horizontal.
    const std::string text = Filled("Button {0} pressed in {1} list", std::to_string(index + 1),
                                    rowId.find("vert") != std::string::npos ? "vert" : "horiz");
    m_svResultText->SetText(text, {});
    // The text goes in as an argument rather than as the format, so braces in it would not be read
    // as placeholders.
    m_log.Debug("{0}", text);
}

// Both indexes are printed as received, without the plus one of the other handler: 0 and 2 give
// "Row 0, Item 2 was pressed."
void SandboxController::OnSublistButtonPressed(int parentIndex, int index)
{
    m_txtSublistResult->SetText(
        Filled("Row {0}, Item {1} was pressed.", std::to_string(parentIndex), std::to_string(index)), {});
}

// The destructor calls this too; after an earlier call the vectors are empty and nothing is
// disposed twice. The nested rows need their own loop because their vector has another type.
void SandboxController::Dispose()
{
    for (auto* rows : {&m_vertRows, &m_horizRows})
    {
        for (const auto& row : *rows)
            row->Dispose();
        rows->clear();
    }
    for (const auto& row : m_nestedRows)
        row->Dispose();
    m_nestedRows.clear();
}

// Valid once the constructor's section loop has filled the slots. A value past the last section
// makes at() throw std::out_of_range instead of reading beyond the array.
Framework::RectElement& SandboxController::SectionRect(Section section) const
{
    return *m_sectionRects.at(static_cast<std::size_t>(section));
}

// Takes the same index as SectionRect, so one Section value gives a button and the rect which that
// button shows.
Framework::ButtonElement& SandboxController::SectionButton(Section section) const
{
    return *m_sectionButtons.at(static_cast<std::size_t>(section));
}

} // namespace Ruvadi::UI::Screens::Sandbox
