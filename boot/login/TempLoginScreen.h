#pragma once
// A one-button development login screen (built and tested, placed in no scene): with cached credentials it signs
// in at once; without, it tries the shared login first and shows its button when that gives nothing. The button
// signs in with the developer login on a local server, else the cached login, else Google. Main thread only.

#include "engine/Component.h"

#include <memory>

namespace Ruvadi::Engine
{
class Button;
class GameObject;
} // namespace Ruvadi::Engine

namespace Ruvadi::Boot::Login
{

class TempLoginScreen final : public Engine::Component
{
public:
    TempLoginScreen();
    ~TempLoginScreen() override;

    void Wire(Engine::GameObject* buttonsRect, Engine::Button* googleLoginButton)
    {
        _buttonsRect = buttonsRect;
        _googleLoginButton = googleLoginButton;
    }
    void OnLoginPressed();

protected:
    void Start() override;

private:
    void StartSharedLoginFlow();
    void ShowButtons(bool shown);

    Engine::GameObject* _buttonsRect = nullptr;
    Engine::Button* _googleLoginButton = nullptr;
    std::shared_ptr<TempLoginScreen*> m_self;
};

} // namespace Ruvadi::Boot::Login
