#pragma once
// One expandable list of the quest tracker's quests tab: the quests ready to collect (key None), the campaigns'
// current missions (Campaign) or the spawn quests (Spawn), with its title and its rows. A list with a maximum is
// padded with empty slots up to it (quests marked to be ignored on slot count take none); a campaign or spawn
// list without one shows one empty slot when it has no quest; the ready-to-collect list hides its header when
// empty. Rows are reused by position; rows a shrinking list drops are disposed. Its elements are its id followed by
// ".txt_header", ".btn_toggle_quest_list", ".rect_quest_list", ".list_quest_sublist", ".bttn_toggle_expanded",
// ".bttn_toggle_unexpanded" and ".header". Owned by the quest tracker; main thread only.
//
//     QuestListSubController spawn("qt_list_quests.quest_list_item_2", "QuestTracker_Controller",
//                                  SourceKind::Spawn, quests, 3, actions);   // the quests and the empty slots up to 3

#include "progression/questtracker/QuestListItemSubController.h"
#include "progression/questtracker/QuestUIDataWrapper.h"
#include "ui/framework/controllers/BaseSubController.h"

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::UI::Framework
{
class ButtonElement;
class ListElement;
class RectElement;
class TextElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::Progression::QuestTracker
{

class QuestListSubController final : public UI::Framework::BaseSubController
{
public:
    using SourceKind = QuestUIDataWrapper::SourceKind;
    using QuestList = std::vector<QuestUIDataWrapperPtr>;
    static constexpr int kNoMaximum = -1;

    QuestListSubController(std::string id, std::string parentControllerId, SourceKind encounterSource,
                           std::shared_ptr<const QuestList> questUIDataWrappers, int maxItemCount,
                           QuestRowActionsPtr actions);
    ~QuestListSubController() override;
    QuestListSubController(const QuestListSubController&) = delete;
    QuestListSubController& operator=(const QuestListSubController&) = delete;

    // Takes what differs (the list by identity, the actions by identity) and repopulates when anything did.
    void UpdateQuestListSubControllerData(SourceKind encounterSource,
                                          std::shared_ptr<const QuestList> questUIDataWrappers, int maxItemCount,
                                          QuestRowActionsPtr actions);
    void ShowTransition();
    void HideTransition();
    void OnToggleQuestListVisibility();
    // Disposes the rows.
    void Dispose() override;
    // Retires the rows (their elements stay listed): at a logout.
    void Retire();

    [[nodiscard]] const std::vector<std::shared_ptr<QuestListItemSubController>>& Rows() const
    {
        return _questItemSubControllers;
    }
    [[nodiscard]] SourceKind EncounterSource() const { return _encounterSource; }
    [[nodiscard]] int MaxItemCount() const { return _maxItemCount; }
    [[nodiscard]] UI::Framework::TextElement& HeaderText() const { return *m_headerText; }
    [[nodiscard]] UI::Framework::RectElement& Header() const { return *m_headerElement; }
    [[nodiscard]] UI::Framework::RectElement& QuestRect() const { return *m_questRect; }
    [[nodiscard]] UI::Framework::ButtonElement& ToggleButton() const { return *m_toggleQuestList; }
    [[nodiscard]] UI::Framework::ListElement& ListElement() const { return *m_questListElement; }

private:
    void SetListBasedOnSource();
    void PopulateQuestItems(bool allowEmpty);
    // True when it made a new row.
    bool AddOrUpdateQuestListItemSubController(std::size_t i, QuestUIDataWrapperPtr quest, QuestRowKind kind);
    void PublishRows();
    void DropRowsFrom(std::size_t count, bool& changed);

    std::string _parentControllerId;
    SourceKind _encounterSource;
    std::shared_ptr<const QuestList> _questUIDataWrappers;
    int _maxItemCount;
    QuestRowActionsPtr m_actions;
    std::vector<std::shared_ptr<QuestListItemSubController>> _questItemSubControllers;
    std::string _questItemSubControllerPrefix;

    std::shared_ptr<UI::Framework::TextElement> m_headerText;
    std::shared_ptr<UI::Framework::ButtonElement> m_toggleQuestList;
    std::shared_ptr<UI::Framework::RectElement> m_questRect;
    std::shared_ptr<UI::Framework::ListElement> m_questListElement;
    std::shared_ptr<UI::Framework::RectElement> m_questListToggleExpanded;
    std::shared_ptr<UI::Framework::RectElement> m_questListToggleUnexpanded;
    std::shared_ptr<UI::Framework::RectElement> m_headerElement;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true); // the toggle's weak hold on the list
};

} // namespace Ruvadi::Progression::QuestTracker
