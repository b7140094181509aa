#include "app/ControllerTable.h"

#include "ui/framework/manager/UIManager.h"

#include <array>

namespace Ruvadi::App
{
namespace
{

constexpr std::array<UI::Framework::ControllerRegistrar, 0> kRows{};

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
