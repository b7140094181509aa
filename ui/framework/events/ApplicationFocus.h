#pragma once
// A scene component that sends a new EvtApplicationFocus whenever the app gains or loses the input focus (the
// engine's focus callback, Runtime::SetFocused). Main thread only.
//
//     auto& object = runtime.CreateObject("app_focus");
//     object.AddComponent<ApplicationFocus>();
//     runtime.DontDestroyOnLoad(object);

#include "engine/Component.h"

#include <memory>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::UI::Framework
{

class ApplicationFocus final : public Engine::Component
{
public:
    // The object the running game keeps for the run, in the persistent scene: made once by the UI manager's boot.
    static constexpr const char* kObjectName = "[application-focus]";
    static ApplicationFocus& InstallPersistent(Engine::Runtime& runtime);

    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;

protected:
    void OnApplicationFocus(bool focused) override;
};

} // namespace Ruvadi::UI::Framework
