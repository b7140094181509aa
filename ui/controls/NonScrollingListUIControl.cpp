/*
 * Keeps row objects under a content rect in step with the list data it receives. Both data
 * callbacks lead to OnData, which either renames the existing rows for a changed order or
 * disposes, reuses, creates and trims them. The two paths share the vector of rows, and a flag
 * keeps a nested call from starting a second rebuild or reorder inside the first. Layout work is
 * only queued along the way and runs in LateUpdate.
 */
#include "ui/controls/NonScrollingListUIControl.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectTransform.h"
#include "ui/controls/ProcessingGuard.h"

namespace Ruvadi::UI::Controls
{

const Core::LogGroup& NonScrollingListUIControl::Log() const
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create(kLogGroup, Core::LogLevel::Error);
    return s_log;
}

void NonScrollingListUIControl::SetContent(Engine::RectTransform* content, Engine::ContentSizeFitter* fitter)
{
    _content = Engine::MakeWeakRef(content);
    _contentSizeFitter = Engine::MakeWeakRef(fitter);
}

void NonScrollingListUIControl::OnNewElement()
{
    if (Element() != nullptr)
        OnData(Element()->GetData());
}

void NonScrollingListUIControl::OnElementData()
{
    if (Element() != nullptr)
        OnData(Element()->GetData());
}

void NonScrollingListUIControl::OnData(const Framework::ListElementData& data)
{
    Owner().SetActive(data._isActive);
    if (data._orderHasChanged)
        ReorderLayout(data);
    else
        ProcessNewData(data);
    // Only a rise counts: starting from 0, the values 1, 1, 2 ask for a refresh twice. The value
    // is taken even when the content has gone, so that refresh is not tried again.
    if (data._refreshValue > _currRefreshValue)
    {
        if (Engine::RectTransform* content = _content.Get())
            (void)_contentToRefresh.QueueIfAbsent(_contentSizeFitter.Get(), *content);
        _currRefreshValue = data._refreshValue;
    }
}

void NonScrollingListUIControl::ProcessNewData(const Framework::ListElementData& data)
{
    SetEnabled(!_shouldOverrideEnabled || _overrideEnableValue);
    Owner().SetActive(_shouldOverrideSetActive ? _overrideActiveValue : data._isActive);
    // Emptied before the rebuild, which then finds no row to reuse and makes them all from the
    // template.
    if (data._clearList)
        DestroyRows(_instantiatedObjects, Log(), "Destroyed layout object ");
    // Data that arrives during a rebuild is dropped with a warning, not kept for later.
    if (_isProcessingData)
    {
        Log().Warning("list {0} data is already processing", Id());
        return;
    }
    Engine::RectTransform* content = _content.Get();
    if (content == nullptr)
    {
        Log().Warning("content for list {0} is missing", Id());
        return;
    }
    const ProcessingGuard guard(_isProcessingData);
    RebuildRows(data, *content);
}

void NonScrollingListUIControl::RebuildRows(const Framework::ListElementData& data, Engine::RectTransform& content)
{
    // Every live row is disposed before the first is registered again, the ones about to be
    // trimmed included.
    for (const auto& row : _instantiatedObjects)
    {
        if (Engine::GameObject* live = row.Get())
            DisposeRowTree(*live);
    }
    for (int r = 0; r < data._count; ++r)
    {
        // Null covers two cases: a position past the end of the vector, and a row whose object has
        // gone.
        Engine::GameObject* row = static_cast<std::size_t>(r) < _instantiatedObjects.size()
                                      ? _instantiatedObjects[static_cast<std::size_t>(r)].Get()
                                      : nullptr;
        if (row == nullptr)
        {
            // The template is needed only when a row has to be made; live rows are reused without
            // it.
            if (_layoutItem == nullptr)
            {
                Log().Warning("prefab for list {0} is null", Id());
                return;
            }
            row = &_layoutItem->Instantiate(GetRuntime(), &content.Owner().GetTransform());
            if (static_cast<std::size_t>(r) < _instantiatedObjects.size())
                _instantiatedObjects[static_cast<std::size_t>(r)] = row; // one that went is made again in place
            else
                _instantiatedObjects.emplace_back(row);
        }
        (void)RegisterRowControls(*row, r, _subControllerPrefix, Id(), data._idList, true, Log());
    }
    // Clamped before the conversion: a count of -1 would become a huge unsigned number and trim
    // nothing, while 0 removes every row. With five rows and a count of 3, rows 4 and 3 go.
    const auto count = static_cast<std::size_t>(std::max(data._count, 0));
    while (_instantiatedObjects.size() > count)
    {
        if (Engine::GameObject* surplus = _instantiatedObjects.back().Get())
        {
            DisposeRowTree(*surplus);
            GetRuntime().Destroy(*surplus);
        }
        _instantiatedObjects.pop_back();
    }
    (void)_contentToRefresh.QueueParentLayoutGroups(content);
}

void NonScrollingListUIControl::ReorderLayout(const Framework::ListElementData& data)
{
    // A missing id list counts as zero ids, so it passes the check below only when there are no
    // rows.
    const std::size_t ids = data._idList != nullptr ? data._idList->size() : 0;
    if (ids != _instantiatedObjects.size())
    {
        Log().Warning("New list {0} has count {1} but there are {2} objects instantiated. The two must match.", Id(),
                      data._count, _instantiatedObjects.size());
        return;
    }
    if (_isProcessingData)
        return;
    const ProcessingGuard guard(_isProcessingData);
    // No object is moved, made or destroyed here: the controls are named again by position with
    // the new id list, and a row that has gone is skipped.
    for (std::size_t r = 0; r < _instantiatedObjects.size(); ++r)
    {
        if (Engine::GameObject* row = _instantiatedObjects[r].Get())
            (void)RegisterRowControls(*row, static_cast<int>(r), _subControllerPrefix, Id(), data._idList, true, Log());
    }
}

void NonScrollingListUIControl::OnCleanup()
{
    DestroyRows(_instantiatedObjects, Log(), "Destroyed layout object ");
}

void NonScrollingListUIControl::LateUpdate()
{
    // Several updates before this step cost one rebuild per queued fitter.
    if (!_contentToRefresh.Empty())
        _contentToRefresh.Flush();
}

} // namespace Ruvadi::UI::Controls
