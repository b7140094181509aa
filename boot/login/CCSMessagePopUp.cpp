#include "boot/login/CCSMessagePopUp.h"

#include "boot/CCSMessage.h"
#include "core/StaticCh.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"

namespace Ruvadi::Boot::Login
{

void CCSMessagePopUp::Awake()
{
    const auto texts = Owner().GetComponentsInChildren<Engine::Text>(Engine::IncludeInactive::Yes);
    _text = texts.empty() ? nullptr : texts.front();
    Owner().SetActive(false);
    m_ch = Core::StaticCh<CCSMessage>::Subscribe([this](const CCSMessage& message) { OnCCSMessage(message); });
}

void CCSMessagePopUp::OnCCSMessage(const CCSMessage& message)
{
    if (_text != nullptr && !_text->IsDestroyed())
        _text->SetText(message.Message);
    Owner().SetActive(true);
}

void CCSMessagePopUp::OnDestroy()
{
    m_ch.Dispose();
}

} // namespace Ruvadi::Boot::Login
