#include "app/ControllerTable.h"

#include "app/ElementDemoController.h"
#include "app/UiSampleController.h"
#include "ui/framework/manager/UIManager.h"

#include <array>

namespace Ruvadi::App
{
namespace
{

// The app's developer controllers, then the features' (none yet).
constexpr std::array kRows{kElementDemoControllerRow, kUiSampleControllerRow};

} // namespace

std::span<const UI::Framework::ControllerRegistrar> ControllerTable::Rows()
{
    return kRows;
}

void ControllerTable::CreateUIManager()
{
    UI::Framework::UIManager::Create(Rows());
}

} // namespace Ruvadi::App
