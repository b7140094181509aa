/*
 * Fills one titled section of the quest tracker with rows, choosing the title and the treatment of
 * empty slots by the source of its quests. The constructor and the data update both end in
 * SetListBasedOnSource, which sets the header and passes on to PopulateQuestItems. That pass
 * reuses rows by position, adds missing ones, drops the surplus and hands the list element a new
 * row vector when the set of rows has changed. A separate button folds and unfolds the section
 * without touching its rows.
 */
#include "progression/questtracker/QuestListSubController.h"

#include "core/Singleton.h"
#include "state/api/IQuestGiverManager.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ListElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/framework/elements/TextReferenceList.h"

#include <utility>

namespace Ruvadi::Progression::QuestTracker
{
namespace
{

namespace Framework = UI::Framework;

// A quest the manager ignores still gets its row; it only leaves the slot it would have used open
// to an empty one.
bool CountsTowardSlots(const QuestUIDataWrapper& quest)
{
    const auto* quests = Core::Singleton<State::IQuestGiverManager>::Get(); // Get: without it every quest counts
    return quests == nullptr || !quests->IsQuestIgnoredOnSlotCount(quest.Id());
}

} // namespace

QuestListSubController::QuestListSubController(std::string id, std::string parentControllerId,
                                               SourceKind encounterSource,
                                               std::shared_ptr<const QuestList> questUIDataWrappers, int maxItemCount,
                                               QuestRowActionsPtr actions)
    : BaseSubController(std::move(id)), _parentControllerId(std::move(parentControllerId)),
      _encounterSource(encounterSource), _questUIDataWrappers(std::move(questUIDataWrappers)),
      _maxItemCount(maxItemCount), m_actions(std::move(actions)),
      _questItemSubControllerPrefix(ElementId("list_quest_sublist.sub_"))
{
    // PopulateQuestItems dereferences the list unchecked, so null is turned into an empty list
    // here and in the update.
    if (_questUIDataWrappers == nullptr)
        _questUIDataWrappers = std::make_shared<const QuestList>();
    // The button's callback captures a raw this; the weak pointer lets a tap that arrives after
    // this object is gone do nothing.
    const std::weak_ptr<bool> alive = m_alive;
    m_headerText =
        Framework::MakeElement<Framework::TextElement>(ElementId("txt_header"), _parentControllerId, std::string());
    m_toggleQuestList = Framework::MakeElement<Framework::ButtonElement>(
        ElementId("btn_toggle_quest_list"), _parentControllerId, std::string(), std::string(),
        [this, alive]
        {
            if (!alive.expired())
                OnToggleQuestListVisibility();
        },
        Framework::TextReferenceList());
    m_questRect =
        Framework::MakeElement<Framework::RectElement>(ElementId("rect_quest_list"), _parentControllerId, true);
    m_questListElement =
        Framework::MakeElement<Framework::ListElement>(ElementId("list_quest_sublist"), _parentControllerId);
    m_questListToggleExpanded =
        Framework::MakeElement<Framework::RectElement>(ElementId("bttn_toggle_expanded"), _parentControllerId, true);
    m_questListToggleUnexpanded =
        Framework::MakeElement<Framework::RectElement>(ElementId("bttn_toggle_unexpanded"), _parentControllerId, true);
    m_headerElement = Framework::MakeElement<Framework::RectElement>(ElementId("header"), _parentControllerId, true);
    // The quest rect and the expanded marker start active, so the section opens unfolded and the
    // other marker has to start hidden.
    m_questListToggleUnexpanded->SetActive(false, false);
    // Must stay last: it writes to the header text, header and list elements made above.
    SetListBasedOnSource();
}

QuestListSubController::~QuestListSubController()
{
    Dispose();
}

// Lists and actions are compared by pointer, not by content, so a caller must pass a new list
// object for a change to show. A null list becomes a fresh empty one, which differs from the one
// held and so populates again on every such call.
void QuestListSubController::UpdateQuestListSubControllerData(SourceKind encounterSource,
                                                              std::shared_ptr<const QuestList> questUIDataWrappers,
                                                              int maxItemCount, QuestRowActionsPtr actions)
{
    if (questUIDataWrappers == nullptr)
        questUIDataWrappers = std::make_shared<const QuestList>();
    bool changed = false;
    if (encounterSource != _encounterSource)
    {
        _encounterSource = encounterSource;
        changed = true;
    }
    if (questUIDataWrappers != _questUIDataWrappers)
    {
        _questUIDataWrappers = std::move(questUIDataWrappers);
        changed = true;
    }
    if (maxItemCount != _maxItemCount)
    {
        _maxItemCount = maxItemCount;
        changed = true;
    }
    if (actions != m_actions)
    {
        m_actions = std::move(actions);
        changed = true;
    }
    if (changed)
        SetListBasedOnSource();
}

void QuestListSubController::SetListBasedOnSource()
{
    switch (_encounterSource)
    {
    case SourceKind::Campaign:
        m_headerText->SetText("UI.QuestTracker.QuestCampaignSource", {});
        PopulateQuestItems(true);
        break;
    case SourceKind::Spawn:
        m_headerText->SetText("UI.QuestTracker.QuestSpawnSource", {});
        PopulateQuestItems(true);
        break;
    case SourceKind::None:
        m_headerText->SetText("UI.QuestTracker.ReadyToCollect", {});
        PopulateQuestItems(false);
        break;
    // Any other source leaves the header and the rows as they were.
    default:
        break;
    }
}

// With allowEmpty the header stays visible and an unlimited list without quests shows a single
// empty slot; without it, an empty list hides the header.
void QuestListSubController::PopulateQuestItems(bool allowEmpty)
{
    const auto placeholder =
        std::make_shared<const QuestUIDataWrapper>(std::string(), _encounterSource, std::string(), nullptr, nullptr);
    const QuestList& quests = *_questUIDataWrappers;
    if (allowEmpty)
    {
        m_headerElement->SetActive(true, false);
        if (_maxItemCount == kNoMaximum && quests.empty())
        {
            // The one empty slot is a new row; those it replaces are disposed.
            for (const auto& row : _questItemSubControllers)
                row->Dispose();
            _questItemSubControllers.clear();
            _questItemSubControllers.push_back(std::make_shared<QuestListItemSubController>(
                _questItemSubControllerPrefix + "0", _parentControllerId, placeholder, m_actions,
                QuestRowKind::EmptySlot, QuestRowScreen::QuestsTab));
            PublishRows();
            return;
        }
    }
    else
    {
        // The ready-to-collect list without quests keeps its rows as they are, under a hidden header.
        m_headerElement->SetActive(!quests.empty(), false);
        if (quests.empty())
            return;
    }

    bool changed = false;
    std::size_t next = 0;
    int counted = 0;
    // A null entry still takes a row and an index, but does not count toward the maximum.
    for (const auto& quest : quests)
    {
        changed |= AddOrUpdateQuestListItemSubController(next++, quest, QuestRowKind::Quest);
        if (quest != nullptr && CountsTowardSlots(*quest))
            ++counted;
    }
    // Fills up to the maximum by counted quests, not by rows. With a maximum of 3 and two quests,
    // one of them ignored, counted is 1: the quests take rows 0 and 1, and two empty slots follow
    // as rows 2 and 3. Quests beyond the maximum are all shown, with no empty slot.
    if (_maxItemCount != kNoMaximum)
        for (int empty = counted; empty < _maxItemCount; ++empty)
            changed |= AddOrUpdateQuestListItemSubController(next++, placeholder, QuestRowKind::EmptySlot);
    DropRowsFrom(next, changed);
    if (changed)
        PublishRows();
}

// Gives true only when a row was added. An updated row is the same object the list element was
// already given and renders itself, so it needs no publishing. Indexes must come in ascending
// order without gaps, since a new row is appended while its id is built from i.
bool QuestListSubController::AddOrUpdateQuestListItemSubController(std::size_t i, QuestUIDataWrapperPtr quest,
                                                                   QuestRowKind kind)
{
    if (i < _questItemSubControllers.size())
    {
        _questItemSubControllers[i]->UpdateQuestListItemSubControllerData(std::move(quest), m_actions, kind,
                                                                          QuestRowScreen::QuestsTab);
        return false;
    }
    _questItemSubControllers.push_back(std::make_shared<QuestListItemSubController>(
        _questItemSubControllerPrefix + std::to_string(i), _parentControllerId, std::move(quest), m_actions, kind,
        QuestRowScreen::QuestsTab));
    return true;
}

// Removes from the back so that the remaining rows keep the index their id was built from. It only
// ever sets changed to true, preserving what the caller has gathered.
void QuestListSubController::DropRowsFrom(std::size_t count, bool& changed)
{
    while (_questItemSubControllers.size() > count)
    {
        _questItemSubControllers.back()->Dispose();
        _questItemSubControllers.pop_back();
        changed = true;
    }
}

// The published vector is a copy sharing the row objects, so adding or dropping rows later does
// not reach it until this runs again.
void QuestListSubController::PublishRows()
{
    m_questListElement->SetListData(std::make_shared<std::vector<std::shared_ptr<Framework::ISubController>>>(
        _questItemSubControllers.begin(), _questItemSubControllers.end()));
}

void QuestListSubController::ShowTransition()
{
    for (const auto& row : _questItemSubControllers)
        row->ShowTransition();
}

void QuestListSubController::HideTransition()
{
    for (const auto& row : _questItemSubControllers)
        row->HideTransition();
}

// The quest rect's own visibility is the only record of the folded state; both markers are set
// from it.
void QuestListSubController::OnToggleQuestListVisibility()
{
    const bool visible = !m_questRect->Visible();
    m_questRect->SetActive(visible, false);
    m_questListToggleExpanded->SetActive(visible, false);
    m_questListToggleUnexpanded->SetActive(!visible, false);
}

// Clearing the rows here also means that the Dispose run by the destructor finds none left, so
// their elements stay listed.
void QuestListSubController::Retire()
{
    for (const auto& row : _questItemSubControllers)
        row->Retire();
    _questItemSubControllers.clear();
}

// Can run repeatedly: after the first call there are no rows left to dispose.
void QuestListSubController::Dispose()
{
    for (const auto& row : _questItemSubControllers)
        row->Dispose();
    _questItemSubControllers.clear();
}

} // namespace Ruvadi::Progression::QuestTracker
