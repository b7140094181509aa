#include "ui/controls/PoiFunctionListUIControl.h"

#include "engine/GameObject.h"
#include "ui/controls/PoiFunctionListItemContainer.h"

namespace Ruvadi::UI::Controls
{

const Core::LogGroup& PoiFunctionListUIControl::Log() const
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create(kLogGroup, Core::LogLevel::Error);
    return s_log;
}

void PoiFunctionListUIControl::OnListData(const Record& record, bool /*fromRegister*/)
{
    BuildRowsIfEdited(record);
}

void PoiFunctionListUIControl::SetUpRow(Engine::GameObject& row, int index, const Record& /*record*/)
{
    if (auto* container = row.GetComponent<Controls::PoiFunctionListItemContainer>())
        container->Setup(index % 2 == 0);
}

} // namespace Ruvadi::UI::Controls
