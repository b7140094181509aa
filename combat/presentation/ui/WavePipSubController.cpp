/*
 * Builds one wave marker's image, recolours it on each status change and hides it on disposal. The
 * colour table is looked up once, in the constructor, so a pip keeps the table, or the lack of
 * one, that the manager had at that moment.
 */
#include "combat/presentation/ui/WavePipSubController.h"

#include "core/Singleton.h"
#include "ui/framework/api/ColorConfig.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/elements/ImageElement.h"

#include <utility>

namespace Ruvadi::Combat::Presentation
{
namespace
{

namespace F = UI::Framework;

const F::ColorConfig* CurrentColorConfig()
{
    return Ruvadi::Core::Singleton<F::IUIManager>::Require().ColorConfig();
}

} // namespace

WavePipSubController::WavePipSubController(std::string id, const std::string& parentControllerId)
    : BaseSubController(std::move(id)),
      _pip(F::MakeElement<F::ImageElement>(ElementId("pip"), parentControllerId, std::string(), 1.0f)),
      _colorConfig(CurrentColorConfig())
{
}

WavePipSubController::~WavePipSubController() = default;

void WavePipSubController::SetStatus(bool active)
{
    // With no table the active flag makes no difference: both states get the same colour.
    if (_colorConfig == nullptr)
    {
        _pip->SetColor(Engine::Color{0.0f, 0.0f, 0.0f, 0.0f});
        return;
    }
    _pip->SetColor(active ? _colorConfig->EnemyWavePipActive : _colorConfig->EnemyWavePipInactive);
}

void WavePipSubController::Dispose()
{
    _pip->SetActive(false);
}

} // namespace Ruvadi::Combat::Presentation
