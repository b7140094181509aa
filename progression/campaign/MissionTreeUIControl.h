#pragma once
// The mission tree of a campaign screen: a scroll view that shows a list element's items in the rows of the
// active chapter's mission tree (ICampaignManager::GetActiveMissionTreePositions): one row object from the row
// template per tree row, holding up to that row's count of mission items from the item template, until the list's
// items run out (items beyond the rows are not shown, and no empty row follows the last item). Each item's view
// controls take the list-item ids of its position and register. When the tree has two rows or more, the view
// scrolls vertically to the row that holds the list's jump-to item (row / (rows - 1)). A data update that marks the
// list edited or re-ordered rebuilds everything; one that arrives while a rebuild runs is applied right after it.
// The size fitter of the content is toggled once per rebuild, in the late step. Log group
// "ui.mission_tree_ui_control". Main thread only.
//
//     auto& tree = node.AddComponent<MissionTreeUIControl>();
//     tree.SetRowPrefab(rowTemplate);
//     tree.SetPrefab(itemTemplate);
//     tree.SetSubControllerPrefix("mission_");
//     tree.SetId("Campaign_Controller.list_missions");   // binds when the UI manager registers the screen

#include "ui/controls/ScrollViewListUIControl.h"

#include <memory>
#include <optional>
#include <vector>

namespace Ruvadi::Progression::Campaign
{

class MissionTreeUIControl final : public UI::Controls::ScrollViewListUIControl<UI::Controls::kPlainListTraits>
{
public:
    static constexpr const char* kLogGroup = "ui.mission_tree_ui_control";

    void SetRowPrefab(std::shared_ptr<const Engine::ObjectTemplate> prefab) { m_rowPrefab = std::move(prefab); }
    // The mission item objects of the last rebuild, by item, and the rows' item counts as built.
    [[nodiscard]] const std::vector<Engine::ObjectRef>& ItemObjects() const { return m_itemObjects; }
    [[nodiscard]] const std::vector<int>& BuiltRows() const { return m_builtRows; }

protected:
    [[nodiscard]] const Core::LogGroup& Log() const override;
    void OnListData(const Record& record, bool fromRegister) override;
    void LateUpdate() override;
    void OnCleanup() override;

private:
    void Process(const Record& record);
    void Rebuild(const Record& record);
    void DestroyTree();

    std::shared_ptr<const Engine::ObjectTemplate> m_rowPrefab;
    std::vector<Engine::ObjectRef> m_itemObjects;
    std::vector<int> m_builtRows;
    int m_jumpToIndex = 0;
    bool m_processing = false;
    bool m_needsLayoutRefresh = false;
    // An update that came while a rebuild ran; processed once the rebuild is over.
    std::optional<Record> m_pending;
};

} // namespace Ruvadi::Progression::Campaign
