#pragma once
// The popup manager's stand-in until the shared screens' popup manager exists: no popup ever runs, so the state is
// always IDLE; it keeps the camera helpers it is handed, in order, for tests. Installed by a boot method under
// IPopupManager. Main thread only.

#include "engine/WeakRef.h"
#include "ui/screens/api/IPopupManager.h"
#include "ui/screens/api/PopupCameraHelper.h"

#include <vector>

namespace Ruvadi::App
{

class PopupStandIn final : public UI::Screens::IPopupManager
{
public:
    // The boot method: installs the stand-in.
    static void Create();

    void AddCameraHelperReference(UI::Screens::PopupCameraHelper& helper) override;
    [[nodiscard]] UI::Screens::PopupState GetPopupState() const override;

    // Every helper handed in, in the order received; one destroyed since reads as null.
    [[nodiscard]] const std::vector<Engine::WeakRef<UI::Screens::PopupCameraHelper>>& CameraHelpers() const
    {
        return m_cameraHelpers;
    }

private:
    std::vector<Engine::WeakRef<UI::Screens::PopupCameraHelper>> m_cameraHelpers;
};

} // namespace Ruvadi::App
