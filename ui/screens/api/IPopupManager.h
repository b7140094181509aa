#pragma once
// The popup sequence as the UI manager and the features that hold back their own modal interface see it. Installed
// by the popup manager (the app installs a stand-in that shows no popup until it exists); callers reach it through
// the service locator. Main thread only.

#include "ui/screens/api/PopupState.h"

#include <string>

namespace Ruvadi::UI::Screens
{

class PopupCameraHelper;

class IPopupManager
{
public:
    virtual ~IPopupManager() = default;

    // Appends the camera helper of a loaded popup instance to the manager's list, in the order received.
    virtual void AddCameraHelperReference(PopupCameraHelper& helper) = 0;
    [[nodiscard]] virtual PopupState GetPopupState() const = 0;
    // Shows the generic player-message popup with the message and the icon (empty for none); while another popup
    // runs it warns and shows nothing.
    virtual void ShowGenericMessagePopup(const std::string& message, const std::string& iconPath) = 0;
};

} // namespace Ruvadi::UI::Screens
