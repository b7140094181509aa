#pragma once
// The base of the list controls that sit on a scroll view and show a list element with one row object per row,
// destroying and re-creating every row when the element reports an edited list: the grid, the full-screen roster,
// the point-of-interest functions, the character carousel and the list that hands drags to enclosing views. It is
// the bound-control shape on the scroll view; a registration always builds the rows (the record is taken as edited),
// and the rows go with the control's clean-up. Main thread only.
//
//     class PoiFunctionListUIControl final : public ScrollViewListUIControl<kPlainListTraits>
//     {
//         void OnListData(const Record& record, bool fromRegister) override { BuildRowsIfEdited(record); }
//         void SetUpRow(Engine::GameObject& row, int index, const Record& record) override;
//     };

#include "engine/GameObject.h"
#include "engine/ObjectRef.h"
#include "engine/ObjectTemplate.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/controls/BoundUIControl.h"
#include "ui/controls/IRowList.h"
#include "ui/controls/ListRows.h"
#include "ui/framework/elements/ListElement.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::UI::Controls
{

// The list controls that neither follow the current character nor answer requests, with no canvas camera.
inline constexpr BoundControlTraits kPlainListTraits{
    .Channels = kNoChannels, .CharacterIds = false, .WorldCamera = false, .KeepsListFlag = false};

template <BoundControlTraits Traits>
class ScrollViewListUIControl : public BoundUIControl<Engine::ScrollRect, Framework::ListElementData, Traits>,
                                public IRowList
{
    using Base = BoundUIControl<Engine::ScrollRect, Framework::ListElementData, Traits>;

public:
    using Record = typename Base::Record;

    void SetSubControllerPrefix(std::string prefix) { _subControllerPrefix = std::move(prefix); }
    [[nodiscard]] const std::string& SubControllerPrefix() const { return _subControllerPrefix; }
    // The row template.
    void SetPrefab(std::shared_ptr<const Engine::ObjectTemplate> prefab) { _prefab = std::move(prefab); }
    // The objects of the last rebuild, in creation order.
    [[nodiscard]] const std::vector<Engine::ObjectRef>& InstantiatedObjects() const { return _instantiatedObjects; }

protected:
    // A record to show: an update's, or (fromRegister) the element's at registration, which always has its rows
    // built and so arrives with _listEdited set.
    virtual void OnListData(const Record& record, bool fromRegister) = 0;
    // The rows a rebuild makes for the record.
    [[nodiscard]] virtual int RowsToBuild(const Record& record) const { return std::max(record._count, 0); }
    // Runs on a new row before its controls are named.
    virtual void PrepareRow(Engine::GameObject& /*row*/, int /*index*/, const Record& /*record*/) {}
    // Runs on a new row after its controls were named and registered.
    virtual void SetUpRow(Engine::GameObject& /*row*/, int /*index*/, const Record& /*record*/) {}
    // The ids the controls of a row take; the list-item form by default.
    [[nodiscard]] virtual RowControlIdMaker RowIds(const Record& record)
    {
        return ListItemIds(_subControllerPrefix, this->Id(), record._idList);
    }
    // The flag the controls of a row register with (false: controls of character scope follow the current
    // character).
    [[nodiscard]] virtual bool RegistersRowsFromList() const { return false; }

    void AfterRegistration() override { m_registering = true; }
    void Render(const Record& record) final
    {
        const bool fromRegister = m_registering;
        m_registering = false;
        if (!fromRegister)
        {
            OnListData(record, false);
            return;
        }
        Record edited = record;
        edited._listEdited = true;
        OnListData(edited, true);
    }
    void OnCleanup() override { DestroyRows(_instantiatedObjects, this->Log(), "Destroyed list object "); }

    // What every list's copy takes (a kind adds its own settings): the scroll view's authored fields, the row
    // prefix and the row template. The rows are the original's running state.
    void CopyListTo(ScrollViewListUIControl& copy) const
    {
        this->CopyScrollRectTo(copy);
        copy._subControllerPrefix = _subControllerPrefix;
        copy._prefab = _prefab;
    }

    // With an edited list: every row object goes and the record's rows are made anew under the content, named and
    // registered. Then, also without an edit, the enable and active overrides apply. False when nothing was built
    // for want of a template or a content.
    bool BuildRowsIfEdited(const Record& record)
    {
        bool built = true;
        if (record._listEdited)
            built = BuildRows(record);
        ApplyOverrides(record);
        return built;
    }
    bool BuildRows(const Record& record)
    {
        DestroyRows(_instantiatedObjects, this->Log(), "Destroyed list object ");
        const int rows = RowsToBuild(record);
        if (rows == 0)
            return true;
        Engine::RectTransform* content = this->Content();
        if (_prefab == nullptr || content == nullptr)
        {
            this->Log().Warning(_prefab == nullptr ? "Prefab for list with id {0} is null."
                                                   : "Content for list with id {0} is missing.",
                                this->Id());
            return false;
        }
        const RowControlIdMaker makeId = RowIds(record);
        for (int index = 0; index < rows; ++index)
        {
            Engine::GameObject& row = _prefab->Instantiate(this->GetRuntime(), &content->Owner().GetTransform());
            _instantiatedObjects.emplace_back(&row);
            PrepareRow(row, index, record);
            (void)RegisterRowControls(row, index, makeId, RegistersRowsFromList(), this->Log());
            SetUpRow(row, index, record);
        }
        return true;
    }
    // The component is enabled unless the enable override says otherwise; the object is active per the active
    // override, else per the record.
    void ApplyOverrides(const Record& record)
    {
        this->SetEnabled(!this->_shouldOverrideEnabled || this->_overrideEnableValue);
        this->Owner().SetActive(this->_shouldOverrideSetActive ? this->_overrideActiveValue : record._isActive);
    }

    std::string _subControllerPrefix;
    std::shared_ptr<const Engine::ObjectTemplate> _prefab;
    std::vector<Engine::ObjectRef> _instantiatedObjects;

private:
    bool m_registering = false;
};

} // namespace Ruvadi::UI::Controls
