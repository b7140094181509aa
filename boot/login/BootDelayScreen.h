#pragma once
// The wait overlay of a slow start: its message in the device's language (the authored text when none matches);
// after _initialDelay seconds the black cover fades out over _fadeDuration seconds and the spinner starts turning
// at _spinnerSpeed degrees a second. Main thread only.

#include "engine/Component.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
class Image;
class Text;
} // namespace Ruvadi::Engine

namespace Ruvadi::Boot::Login
{

class BootDelayScreen final : public Engine::Component
{
public:
    struct Message
    {
        std::int32_t _lang = 0; // the engine's system-language index
        std::string _text;
    };
    struct Controls
    {
        Engine::Text* _text = nullptr;
        Engine::Image* _spinner = nullptr;
        Engine::Image* _blackout = nullptr;
    };

    // Set before the component is added to an active object (the scene authors it so).
    float _initialDelay = 2.0f;
    float _fadeDuration = 3.0f;
    float _spinnerSpeed = 90.0f;
    std::vector<Message> _localized;
    void Wire(Controls controls) { m_controls = controls; }

    [[nodiscard]] double ElapsedSeconds() const { return _time; }
    // The message of the language, or none.
    [[nodiscard]] const std::string* LocalizedText(std::int32_t language) const;

protected:
    void Start() override;
    void Update() override;

private:
    Controls m_controls;
    double _time = 0;
};

} // namespace Ruvadi::Boot::Login
