#pragma once
// The component on a popup template's root object that names the popup's cameras and the popup state in which they
// run. The UI manager hands the helper of each popup instance it makes to the popup manager. Main thread only.

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/WeakRef.h"
#include "ui/framework/api/PopupState.h"

#include <memory>
#include <vector>

namespace Ruvadi::UI::Screens
{

class PopupCameraHelper final : public Engine::Component
{
public:
    // The state in which this helper's cameras run, set in the template.
    Framework::PopupState popupState = Framework::PopupState::IDLE;
    // The popup's cameras, set where the popup's objects are built; a destroyed camera reads as null.
    std::vector<Engine::WeakRef<Engine::Camera>> cameraList;

    [[nodiscard]] Framework::PopupState State() const { return popupState; }

    // A camera destroyed since the template was built is skipped.
    void EnableCameras(bool enable)
    {
        for (const auto& camera : cameraList)
            if (Engine::Camera* live = camera.Get())
                live->SetEnabled(enable);
    }

protected:
    // A copy keeps the state; its cameras are the copy's own, so the list starts empty and is filled by whoever
    // builds the copy's cameras.
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override
    {
        auto copy = std::make_shared<PopupCameraHelper>();
        copy->popupState = popupState;
        return copy;
    }
};

} // namespace Ruvadi::UI::Screens
