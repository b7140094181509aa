#pragma once
// The location pre-prompt: hidden until the plug-in start raises its prompt event (sticky, so a prompt raised
// before the controller existed shows at once); its button hides it and stores the acknowledgement the plug-in
// start polls for. On later runs the acknowledgement is stored and the prompt never shows. Main thread only.

#include "core/ChList.h"
#include "engine/Component.h"

namespace Ruvadi::Boot::Login
{

class AndroidLocationPromptController final : public Engine::Component
{
public:
    void OnAndroidLocationPrompt();
    void AcceptLocationPrompt();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Core::ChList m_ch;
};

} // namespace Ruvadi::Boot::Login
