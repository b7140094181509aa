#pragma once
// One dot of the loading screen's troubleshooting panel: the image coloured by one system's status, grey while it
// starts, dark grey while down, white otherwise. Main thread only.

#include "core/SystemStatus.h"
#include "engine/Color.h"
#include "engine/Component.h"

#include <memory>

namespace Ruvadi::Engine
{
class Image;
}

namespace Ruvadi::UI::Screens
{

class TempSystemStatus final : public Engine::Component
{
public:
    // The dot's image: the one set, else the image on the dot's own object, found when first coloured.
    void SetImage(Engine::Image* image) { m_image = image; }

    void UpdateStatus(Core::SystemStatus status);

    [[nodiscard]] static Engine::Color ColourOf(Core::SystemStatus status);

    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;

private:
    Engine::Image* m_image = nullptr;
};

} // namespace Ruvadi::UI::Screens
