#pragma once
// The pop-up of the client-configuration answer's message: hidden until a message arrives on the configuration
// message channel, whose sticky value shows a message set before the pop-up existed at once. It has no close
// action of its own. Main thread only.

#include "core/ChList.h"
#include "engine/Component.h"

namespace Ruvadi::Engine
{
class Text;
}

namespace Ruvadi::Boot
{
struct CCSMessage;
}

namespace Ruvadi::Boot::Login
{

class CCSMessagePopUp final : public Engine::Component
{
public:
    [[nodiscard]] Engine::Text* TextControl() const { return _text; }
    void OnCCSMessage(const CCSMessage& message);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Text* _text = nullptr;
    Core::ChList m_ch;
};

} // namespace Ruvadi::Boot::Login
