#pragma once
// One pip of the enemy waves' row: the image "<id>.pip" under the parent controller, coloured
// EnemyWavePipActive or EnemyWavePipInactive of the UI manager's colour configuration (taken when the pip is
// built); without one its colour is fully transparent. Main thread only.
//
//     WavePipSubController pip("wave_pip_0", "CombatVisuals_Controller");
//     pip.SetStatus(true);

#include "ui/framework/controllers/BaseSubController.h"

#include <memory>
#include <string>

namespace Ruvadi::UI::Framework
{
class ColorConfig;
class ImageElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::Combat::Presentation
{

class WavePipSubController final : public UI::Framework::BaseSubController
{
public:
    WavePipSubController(std::string id, const std::string& parentControllerId);
    ~WavePipSubController() override;

    void SetStatus(bool active);
    // A pip of a wave that is gone: hidden, so that its view shows no wave the next fight does not have.
    void Dispose() override;

    [[nodiscard]] UI::Framework::ImageElement& Pip() const { return *_pip; }

private:
    std::shared_ptr<UI::Framework::ImageElement> _pip;
    const UI::Framework::ColorConfig* _colorConfig = nullptr; // the UI manager's, which lives for the run
};

} // namespace Ruvadi::Combat::Presentation
