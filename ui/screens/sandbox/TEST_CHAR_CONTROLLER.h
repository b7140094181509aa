#pragma once
// A developer screen listing every playable hero of the roster: one row per hero key, the keys as the rows' ids.
// Filled once at construction; without a roster the list stays empty (logged). Exists only in development builds;
// the one instance is made by the UI manager from the app's controller table (kTestCharControllerRow). Main thread
// only.

#include "ui/framework/controllers/BaseController.h"
#include "ui/framework/controllers/BaseSubController.h"
#include "ui/framework/manager/ControllerRegistrar.h"

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::UI::Framework
{
class ListElement;
}

namespace Ruvadi::UI::Screens::Sandbox
{

// A hero row with no elements of its own: the list's row template shows the hero its id names.
class TEST_CHAR_SUBCONTROLLER final : public Framework::BaseSubController
{
public:
    explicit TEST_CHAR_SUBCONTROLLER(std::string id) : BaseSubController(std::move(id)) {}
    // It holds no elements, subscriptions or rows, so there is nothing to release; disposing twice is harmless.
    void Dispose() override {}
};

class TEST_CHAR_CONTROLLER final : public Framework::BaseController
{
public:
    static constexpr const char* ControllerId = "TEST_CHAR_CONTROLLER";

    TEST_CHAR_CONTROLLER();
    ~TEST_CHAR_CONTROLLER() override;
    TEST_CHAR_CONTROLLER(const TEST_CHAR_CONTROLLER&) = delete;
    TEST_CHAR_CONTROLLER& operator=(const TEST_CHAR_CONTROLLER&) = delete;

    [[nodiscard]] Framework::FieldElementList FieldElements() const;
    // Disposes the rows; also run by the destructor.
    void Dispose();

    [[nodiscard]] Framework::ListElement& TestList() const { return *testList; }
    [[nodiscard]] const std::vector<std::shared_ptr<TEST_CHAR_SUBCONTROLLER>>& Rows() const { return m_rows; }

    [[nodiscard]] static const Core::LogGroup& Log();

private:
    std::shared_ptr<Framework::ListElement> testList;
    std::vector<std::shared_ptr<TEST_CHAR_SUBCONTROLLER>> m_rows;
};

inline constexpr Framework::ControllerRegistrar kTestCharControllerRow =
    Framework::ControllerRegistrar::Of<TEST_CHAR_CONTROLLER>("Ruvadi.UI.TEST_CHAR_CONTROLLER");

} // namespace Ruvadi::UI::Screens::Sandbox
