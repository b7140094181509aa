/*
 * Builds each row as a shared pointer held twice, once in m_rows so that Dispose can reach it and
 * once in the vector handed to the list.
 */
#include "ui/screens/sandbox/ReshapeImageTestScreenController.h"

#include "ui/framework/elements/ListElement.h"
#include "ui/framework/elements/TextElement.h"

#include <utility>

namespace Ruvadi::UI::Screens::Sandbox
{

// The base is built first and takes id by move, so no later initializer or the body may read id.
ReshapeImageSubController::ReshapeImageSubController(std::string id, const std::string& parentControllerId, int index)
    : BaseSubController(std::move(id)),
      _idText(Framework::MakeElement<Framework::TextElement>(ElementId("txt_id"), parentControllerId, std::string()))
{
    // The index is shown as it comes, counted from 0, so the rows read "Prefab 0" to "Prefab 49".
    _idText->SetText(std::string("Prefab ") + std::to_string(index), {});
}

ReshapeImageTestScreenController::ReshapeImageTestScreenController()
    : BaseController(_controllerId), _vertList(Framework::MakeElement<Framework::ListElement>(
                                         std::string("image_list_vert"), std::string(_controllerId)))
{
    auto data = std::make_shared<std::vector<std::shared_ptr<Framework::ISubController>>>();
    for (int i = 0; i < kRowCount; ++i)
    {
        auto row = std::make_shared<ReshapeImageSubController>(
            std::string("image_list_vert.list_vert_sub_") + std::to_string(i), _controllerId, i);
        m_rows.push_back(row);
        data->push_back(std::move(row));
    }
    _vertList->SetListData(std::move(data));
}

ReshapeImageTestScreenController::~ReshapeImageTestScreenController()
{
    Dispose();
}

Framework::FieldElementList ReshapeImageTestScreenController::FieldElements() const
{
    return {_vertList};
}

void ReshapeImageTestScreenController::Dispose()
{
    // Clearing after disposing turns a second call, such as the destructor's after an explicit
    // one, into a loop over nothing.
    for (const auto& row : m_rows)
        row->Dispose();
    m_rows.clear();
}

} // namespace Ruvadi::UI::Screens::Sandbox
