#include "app/ControllerTable.h"

#include "app/ElementDemoController.h"
#include "app/UiSampleController.h"
#include "ui/framework/manager/UIManager.h"
#include "ui/screens/CharacterEventPopupController.h"
#include "ui/screens/ErrorController.h"
#include "ui/screens/GeneralFunctionalityScreenController.h"
#include "ui/screens/GenericPlayerMessagePopupController.h"
#include "ui/screens/KeyScreenController.h"
#include "ui/screens/MapInteractionNoticeController.h"
#include "ui/screens/NewsPopupController.h"
#include "ui/screens/PlaceholderScreenControllers.h"
#include "ui/screens/PromptScreenController.h"
#include "ui/screens/RewardOverviewController.h"
#include "ui/screens/SelectedItemPopupController.h"
#include "ui/screens/ToastsController.h"

#include <array>

namespace Ruvadi::App
{
namespace
{

// The app's developer controllers, then the features'.
constexpr std::array kRows{kElementDemoControllerRow,
                           kUiSampleControllerRow,
                           UI::Screens::kKeyScreenControllerRow,
                           UI::Screens::kPromptScreenControllerRow,
                           UI::Screens::kGenericPlayerMessagePopupControllerRow,
                           UI::Screens::kNewsPopupControllerRow,
                           UI::Screens::kSelectedItemPopupControllerRow,
                           UI::Screens::kMissionStatusScreenControllerRow,
                           UI::Screens::kStoryArchiveScreenControllerRow,
                           UI::Screens::kMapInteractionNoticeControllerRow,
                           UI::Screens::kToastsControllerRow,
                           UI::Screens::kErrorControllerRow,
                           UI::Screens::kGeneralFunctionalityScreenControllerRow,
                           UI::Screens::kRewardOverviewControllerRow,
                           UI::Screens::kCharacterEventPopupControllerRow};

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
