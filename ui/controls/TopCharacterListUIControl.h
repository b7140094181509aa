#pragma once
// The character carousel's list: at most _maxItemsInView items, each a TopCharacterContainer registered with its
// index (the list's last row selected), its controls named in the carousel's own id form. Select-index events for
// the list's id are the carousel's to act on; one outside the items is reported. Disabling the object destroys the
// items; they come back with the next edited data or registration. Main thread only.

#include "core/ChList.h"
#include "core/LogGroup.h"
#include "ui/controls/ScrollViewListUIControl.h"

namespace Ruvadi::Engine
{
class GameObject;
}

namespace Ruvadi::UI::Framework
{
struct EvtSelectIndex;
}

namespace Ruvadi::UI::Controls
{

class TopCharacterListUIControl final : public ScrollViewListUIControl<kPlainListTraits>
{
public:
    static constexpr const char* kLogGroup = "ui.tweening_list_ui_control";

    void SetMaxItemsInView(int items) { _maxItemsInView = items; }
    [[nodiscard]] int MaxItemsInView() const { return _maxItemsInView; }
    // A copy for a copy of the object: a list's template settings and the items in view.
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;

protected:
    [[nodiscard]] const Core::LogGroup& Log() const override;
    [[nodiscard]] bool WarnsOfMissingElement() const override { return false; }
    void FindComponents() override;
    void OnListData(const Record& record, bool fromRegister) override;
    [[nodiscard]] int RowsToBuild(const Record& record) const override;
    void PrepareRow(Engine::GameObject& row, int index, const Record& record) override;
    [[nodiscard]] RowControlIdMaker RowIds(const Record& record) override;
    void OnDisable() override;
    void OnCleanup() override;

private:
    void OnSelectIndex(const Framework::EvtSelectIndex& evt);

    int _maxItemsInView = 10;
    Core::ChList _chList;
};

} // namespace Ruvadi::UI::Controls
