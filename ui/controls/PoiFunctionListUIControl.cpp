/*
 * Hands each new record to the base list's row building and, for each row being set up, turns the
 * row's index into the side its label and icon take.
 */
#include "ui/controls/PoiFunctionListUIControl.h"

#include "engine/GameObject.h"
#include "ui/controls/PoiFunctionListItemContainer.h"

#include <memory>

namespace Ruvadi::UI::Controls
{

std::shared_ptr<Engine::Component> PoiFunctionListUIControl::Clone() const
{
    auto copy = NewCopy<PoiFunctionListUIControl>();
    if (copy == nullptr)
        return nullptr;
    CopyListTo(*copy);
    return copy;
}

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
    // The side follows the index alone: rows 0 and 2 pass true (left), row 1 passes false (right).
    // A row without the container is skipped.
    if (auto* container = row.GetComponent<Controls::PoiFunctionListItemContainer>())
        container->Setup(index % 2 == 0);
}

} // namespace Ruvadi::UI::Controls
