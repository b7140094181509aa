#pragma once
// The functions of a map point of interest: one row per list row, with the label on the left for the first row and
// then alternating sides; each row's PoiFunctionListItemContainer places its label and icon. Main thread only.

#include "core/LogGroup.h"
#include "ui/controls/ScrollViewListUIControl.h"

namespace Ruvadi::Engine
{
class GameObject;
}

namespace Ruvadi::UI::Controls
{

class PoiFunctionListUIControl final : public ScrollViewListUIControl<kPlainListTraits>
{
public:
    static constexpr const char* kLogGroup = "ui.list_ui_control";

    // A copy for a copy of the object: a list's template settings.
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;

protected:
    [[nodiscard]] const Core::LogGroup& Log() const override;
    void OnListData(const Record& record, bool fromRegister) override;
    void SetUpRow(Engine::GameObject& row, int index, const Record& record) override;
};

} // namespace Ruvadi::UI::Controls
