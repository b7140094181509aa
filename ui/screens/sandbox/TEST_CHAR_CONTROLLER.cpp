/*
 * Reads the roster's playable hero keys once, in the constructor, and makes one row for each. Rows
 * and keys go to the list element as two parallel vectors, so row i belongs to key i. The same row
 * objects also stay in m_rows, which is what Dispose walks.
 */
#include "ui/screens/sandbox/TEST_CHAR_CONTROLLER.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "state/api/IRosterManager.h"
#include "ui/framework/elements/ListElement.h"

#include <utility>

namespace Ruvadi::UI::Screens::Sandbox
{

const Core::LogGroup& TEST_CHAR_CONTROLLER::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.test_char_controller", Core::LogLevel::Error);
    return s_log;
}

TEST_CHAR_CONTROLLER::TEST_CHAR_CONTROLLER()
    : BaseController(ControllerId),
      testList(Framework::MakeElement<Framework::ListElement>(std::string("list_test"), std::string(ControllerId)))
{
    auto keys = std::make_shared<std::vector<std::string>>(
        Core::Singleton<State::IRosterManager>::Require().GetAllPlayableCharacterKeysSet());
    auto data = std::make_shared<std::vector<std::shared_ptr<Framework::ISubController>>>();
    for (std::size_t i = 0; i < keys->size(); ++i)
    {
        // The row carries the list's own id; its hero's key reaches the list only through the keys
        // vector.
        auto row = std::make_shared<TEST_CHAR_SUBCONTROLLER>("list_test");
        m_rows.push_back(row);
        data->push_back(std::move(row));
    }
    testList->SetListData(std::move(data), std::move(keys));
}

TEST_CHAR_CONTROLLER::~TEST_CHAR_CONTROLLER()
{
    Dispose();
}

Framework::FieldElementList TEST_CHAR_CONTROLLER::FieldElements() const
{
    return {testList};
}

void TEST_CHAR_CONTROLLER::Dispose()
{
    // A second call, such as the destructor's, finds m_rows empty and does nothing.
    for (const auto& row : m_rows)
        row->Dispose();
    m_rows.clear();
}

} // namespace Ruvadi::UI::Screens::Sandbox
