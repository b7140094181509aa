/*
 * Turns list updates into row objects and mission items under the scroll content. An update passes
 * through OnListData and Process to Rebuild, which destroys the old tree, fills the rows anew and
 * sets the scroll position. m_processing and m_pending keep one rebuild from starting inside
 * another. The layout work waits for LateUpdate, which acts on the flag that Process sets.
 */
#include "progression/campaign/MissionTreeUIControl.h"

#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "progression/api/ICampaignManager.h"
#include "ui/controls/ListRows.h"
#include "ui/controls/ProcessingGuard.h"

#include <utility>

namespace Ruvadi::Progression::Campaign
{

const Core::LogGroup& MissionTreeUIControl::Log() const
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create(kLogGroup, Core::LogLevel::Error);
    return s_log;
}

void MissionTreeUIControl::OnListData(const Record& record, bool /*fromRegister*/)
{
    // A negative index keeps the earlier target. The value is stored before the m_processing test,
    // so an update arriving mid-rebuild already moves the target that Rebuild compares items with.
    if (record._jumpToIndex >= 0)
        m_jumpToIndex = record._jumpToIndex;
    if (m_processing)
    {
        // Applied as soon as the running rebuild is over, so the tree always ends up showing the newest data.
        m_pending = record;
        return;
    }
    Process(record);
    while (m_pending)
    {
        // The slot is emptied before Process runs, because that call can fill it again; clearing
        // it afterwards would lose the newer update.
        const Record next = std::move(*m_pending);
        m_pending.reset();
        Process(next);
    }
}

void MissionTreeUIControl::Process(const Record& record)
{
    if (_prefab == nullptr)
    {
        Log().Warning("Prefab for list with id {0} is null.", Id());
        return;
    }
    ApplyOverrides(record);
    if (!record._listEdited && !record._orderHasChanged)
        return;
    // An update raised while rows are being created then lands in m_pending instead of destroying
    // the tree under the loop.
    const UI::Controls::ProcessingGuard guard(m_processing);
    Rebuild(record);
    m_needsLayoutRefresh = true;
}

void MissionTreeUIControl::DestroyTree()
{
    m_itemObjects.clear();
    m_builtRows.clear();
    UI::Controls::DestroyRows(_instantiatedObjects, Log(), "Destroyed list object ");
}

void MissionTreeUIControl::Rebuild(const Record& record)
{
    // Runs before the early returns, so a missing manager, an empty row list or missing content
    // leaves an empty tree, not a stale one.
    DestroyTree();
    const auto* campaigns = Core::Singleton<ICampaignManager>::Get(); // none: no tree to show
    const std::vector<int> rows =
        campaigns != nullptr ? campaigns->GetActiveMissionTreePositions() : std::vector<int>{};
    Engine::RectTransform* content = Content();
    if (rows.empty() || content == nullptr)
        return;
    const UI::Controls::RowControlIdMaker makeId = RowIds(record);
    int item = 0;
    int jumpRow = 0;
    // With rows {1, 2, 1} and three items, row 0 takes item 0, row 1 takes items 1 and 2, and the
    // loop ends there: m_builtRows is {1, 2}.
    for (std::size_t row = 0; row < rows.size() && item < record._count; ++row)
    {
        // Without a row template the items sit in the content directly.
        Engine::Transform* items = &content->Owner().GetTransform();
        if (m_rowPrefab != nullptr)
        {
            Engine::GameObject& rowObject = m_rowPrefab->Instantiate(GetRuntime(), &content->Owner().GetTransform());
            _instantiatedObjects.emplace_back(&rowObject);
            items = &rowObject.GetTransform();
            if (const auto* rowView = rowObject.GetComponent<Engine::ScrollRect>())
                if (Engine::RectTransform* rowContent = rowView->Content())
                    items = &rowContent->Owner().GetTransform();
        }
        m_builtRows.push_back(0);
        for (int slot = 0; slot < rows[row] && item < record._count; ++slot, ++item)
        {
            Engine::GameObject& mission = _prefab->Instantiate(GetRuntime(), items);
            _instantiatedObjects.emplace_back(&mission);
            m_itemObjects.emplace_back(&mission);
            (void)UI::Controls::RegisterRowControls(mission, item, makeId, true, Log());
            if (item == m_jumpToIndex)
                jumpRow = static_cast<int>(row);
            ++m_builtRows.back();
        }
    }
    // With a single row the divisor would be zero. For rows {1, 2, 1} and jump item 2, jumpRow is
    // 1 and the position 1 / 2 = 0.5; a target that was not built leaves row 0.
    if (rows.size() >= 2)
    {
        const float position = static_cast<float>(jumpRow) / static_cast<float>(rows.size() - 1);
        if (VerticalNormalizedPosition() != position)
            (void)SetVerticalNormalizedPosition(position);
    }
}

void MissionTreeUIControl::LateUpdate()
{
    if (m_needsLayoutRefresh)
    {
        if (Engine::RectTransform* content = Content())
            if (auto* fitter = content->Owner().GetComponent<Engine::ContentSizeFitter>())
            {
                // Off and on again around one immediate rebuild: the fitter then sizes the content to the new tree.
                fitter->SetEnabled(false);
                Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
                fitter->SetEnabled(true);
            }
        m_needsLayoutRefresh = false;
    }
    ScrollViewListUIControl::LateUpdate();
}

void MissionTreeUIControl::OnCleanup()
{
    m_pending.reset();
    m_itemObjects.clear();
    m_builtRows.clear();
    ScrollViewListUIControl::OnCleanup();
}

} // namespace Ruvadi::Progression::Campaign
