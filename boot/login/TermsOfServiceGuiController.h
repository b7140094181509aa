#pragma once
// The terms screen: accept and decline, and a rich text whose tagged links open the privacy page
// ("privPolicyLink1") and the terms page ("termsServicelink1") of the maker's web site; a tap outside a link, or on
// another link, does nothing. The text is on an overlay canvas: no camera. Main thread only.

#include "engine/Component.h"
#include "engine/Vector2.h"
#include "engine/ui/EventHandlers.h"

#include <optional>
#include <string>

namespace Ruvadi::Engine
{
class Text;
}

namespace Ruvadi::Boot::Login
{

class TermsOfServiceState;

class TermsOfServiceGuiController final : public Engine::Component, public Engine::IPointerClickHandler
{
public:
    static constexpr const char* kPrivacyLinkId = "privPolicyLink1";
    static constexpr const char* kTermsLinkId = "termsServicelink1";

    struct Pages
    {
        std::string PrivacyPolicyUrl;
        std::string TermsUrl;
    };
    void Wire(TermsOfServiceState* termsOfServiceState, Engine::Text* text, Pages pages);

    void ClickAccept();
    void ClickDecline();
    void OnPointerClick(Engine::PointerEventData& data) override;
    // The page a link id opens, or none.
    [[nodiscard]] std::optional<std::string> PageOfLink(const std::string& linkId) const;

private:
    TermsOfServiceState* m_termsOfServiceState = nullptr;
    Engine::Text* m_text = nullptr;
    Pages m_pages;
};

} // namespace Ruvadi::Boot::Login
