#pragma once
// A list without a scroll view: one row object per list row under a content rect, reused by position from one
// update to the next (the surplus destroyed from the end); every update rebuilds what its flags say, edited or not.
// A rising refresh value and each rebuild queue size-fitter rebuilds, flushed once in the late step. Main thread
// only.

#include "core/LogGroup.h"
#include "engine/ObjectRef.h"
#include "engine/ObjectTemplate.h"
#include "engine/WeakRef.h"
#include "ui/controls/IRowList.h"
#include "ui/controls/ListRows.h"
#include "ui/framework/controls/AbstractUIControl.h"
#include "ui/framework/elements/ListElement.h"

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
class ContentSizeFitter;
class RectTransform;
} // namespace Ruvadi::Engine

namespace Ruvadi::UI::Controls
{

class NonScrollingListUIControl final : public Framework::AbstractUIControl<Framework::ListElementData>, public IRowList
{
public:
    static constexpr const char* kLogGroup = "ui.layout_ui_control";

    void SetSubControllerPrefix(std::string prefix) { _subControllerPrefix = std::move(prefix); }
    // The rect that receives the rows, and its size fitter (may be null).
    void SetContent(Engine::RectTransform* content, Engine::ContentSizeFitter* fitter);
    void SetLayoutItem(std::shared_ptr<const Engine::ObjectTemplate> item) { _layoutItem = std::move(item); }
    [[nodiscard]] const std::shared_ptr<const Engine::ObjectTemplate>& LayoutItem() const { return _layoutItem; }
    // The row objects, by row.
    [[nodiscard]] const std::vector<Engine::ObjectRef>& InstantiatedObjects() const { return _instantiatedObjects; }
    // The size-fitter rebuilds waiting for the late step.
    [[nodiscard]] const SizeFitterQueue& PendingRefreshes() const { return _contentToRefresh; }

protected:
    [[nodiscard]] const Core::LogGroup& Log() const override;
    void Init() override {}
    void OnNewElement() override;
    void OnElementData() override;
    void OnCleanup() override;
    void LateUpdate() override;

private:
    void OnData(const Framework::ListElementData& data);
    void ProcessNewData(const Framework::ListElementData& data);
    void RebuildRows(const Framework::ListElementData& data, Engine::RectTransform& content);
    void ReorderLayout(const Framework::ListElementData& data);

    std::string _subControllerPrefix;
    Engine::WeakRef<Engine::RectTransform> _content;
    Engine::WeakRef<Engine::ContentSizeFitter> _contentSizeFitter;
    std::shared_ptr<const Engine::ObjectTemplate> _layoutItem;
    std::vector<Engine::ObjectRef> _instantiatedObjects;
    bool _isProcessingData = false;
    int _currRefreshValue = 0;
    SizeFitterQueue _contentToRefresh;
};

} // namespace Ruvadi::UI::Controls
