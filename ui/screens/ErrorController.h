#pragma once
// The error screen: while the device's location services are off it keeps the blocking location prompt up (every
// screen opened, every focus regained and every location-permission check opens it again), and it closes that
// prompt once they are back on. It also counts the time since the last location fix for the bad-signal prompt.
//
// On a device its frame step feeds the bad-signal watch: no fix for TIME_BEFORE_GPS_WARNING seconds opens the
// bad-signal prompt (once per run), and the next fix closes it.
//
// It closes only the prompts it opened itself (EvtClosePrompt naming the record), so turning location back on
// never takes down a prompt some other feature is showing. Outside a device run (the desktop editor run) it
// listens to nothing and has no frame step. The one instance is made by the UI manager from the app's controller
// table. Main thread.

#include "core/ChList.h"
#include "core/RepeatCall.h"
#include "core/ScopedUpdate.h"
#include "ui/framework/controllers/BaseController.h"
#include "ui/framework/manager/ControllerRegistrar.h"
#include "ui/screens/api/GenericPromptData.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace Ruvadi::UI::Screens
{

class ErrorController final : public Framework::BaseController
{
public:
    static constexpr const char* CONTROLLER_ID = "Error_Controller";
    static constexpr float TIME_BEFORE_GPS_WARNING = 10.0F;

    // Whether the user has the device's location services switched on.
    using LocationServicesCheck = std::function<bool()>;

    // Reads the engine's location service; listens only when the app is not the editor run.
    ErrorController();
    ErrorController(bool onDevice, LocationServicesCheck locationServicesOn);
    ~ErrorController() override;
    ErrorController(const ErrorController&) = delete;
    ErrorController& operator=(const ErrorController&) = delete;

    [[nodiscard]] Framework::FieldElementList FieldElements() const { return {}; }

    // One frame of the bad-signal watch: true once the time without a fix reached TIME_BEFORE_GPS_WARNING (the
    // prompt is opened then, once per run).
    bool CheckBadGPSSignal(double timeDelta);

    [[nodiscard]] double TimeSinceLocationUpdate() const { return _timeBetweenLocationUpdate; }
    [[nodiscard]] bool ShownBadGPSPrompt() const { return _shownBadGPSPrompt; }
    // The location prompt this controller opened and has not closed yet; null when none.
    [[nodiscard]] const std::shared_ptr<const GenericPromptData>& OpenLocationPrompt() const
    {
        return m_locationPrompt;
    }

    // Drops the subscriptions, the location listener and the frame step; also run by the destructor.
    void Dispose();

private:
    // The frame step of the bad-signal watch; over once the prompt has opened, as it opens once per run.
    Core::RepeatCall WatchBadGPSSignal(float frameTime);
    // Opens the location prompt when location is off; when it is on and closeWhenOn, closes the one opened here.
    void CheckLocation(bool closeWhenOn);
    void ShowLocationPrompt();
    void OnLocationUpdate();

    LocationServicesCheck m_locationServicesOn;
    double _timeBetweenLocationUpdate = 0.0;
    bool _shownBadGPSPrompt = false;
    std::shared_ptr<const GenericPromptData> m_locationPrompt;
    std::shared_ptr<const GenericPromptData> m_badGpsPrompt;
    std::optional<std::int64_t> m_locationListener;
    Core::ChList _chList;
    Core::ScopedUpdate m_badGpsWatch;
};

inline constexpr Framework::ControllerRegistrar kErrorControllerRow =
    Framework::ControllerRegistrar::Of<ErrorController>("Ruvadi.UI.ErrorController");

} // namespace Ruvadi::UI::Screens
