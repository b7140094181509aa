#pragma once
// A scene component that sends a new EvtApplicationFocus whenever the app gains or loses the input focus (the
// engine's focus callback, Runtime::SetFocused). Main thread only.
//
//     auto& object = runtime.CreateObject("app_focus");
//     object.AddComponent<ApplicationFocus>();
//     runtime.DontDestroyOnLoad(object);

#include "engine/Component.h"

#include <memory>

namespace Ruvadi::UI::Framework
{

class ApplicationFocus final : public Engine::Component
{
public:
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;

protected:
    void OnApplicationFocus(bool focused) override;
};

} // namespace Ruvadi::UI::Framework
