#pragma once
// The pop-up of the client-configuration answer's message: hidden until a message arrives on the configuration
// message channel, whose sticky value shows a message set before the pop-up existed at once. Its title (the text
// named CCSMessageTitle, when there is one) says what the status means; the client retries on its own or waits
// for a restart, so the pop-up has no close action of its own. Main thread only.

#include "boot/IClientConfigService.h"
#include "core/ChList.h"
#include "engine/Component.h"

#include <string_view>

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
    static constexpr std::string_view kTitleName = "CCSMessageTitle";
    // The title shown above a message of that status.
    [[nodiscard]] static std::string_view TitleFor(IClientConfigService::ServerStatus status);
    [[nodiscard]] Engine::Text* TextControl() const { return _text; }
    [[nodiscard]] Engine::Text* TitleControl() const { return _title; }
    void OnCCSMessage(const CCSMessage& message);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Text* _text = nullptr;
    Engine::Text* _title = nullptr;
    Core::ChList m_ch;
};

} // namespace Ruvadi::Boot::Login
