/*
 * Fills and shows a pop-up for each configuration message. Awake finds the two texts among the
 * children, hides the object and subscribes; each message then sets the body and a title chosen
 * from its status before the object is shown.
 */
#include "boot/login/CCSMessagePopUp.h"

#include "boot/CCSMessage.h"
#include "core/StaticCh.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"

#include <string>

namespace Ruvadi::Boot::Login
{

std::string_view CCSMessagePopUp::TitleFor(IClientConfigService::ServerStatus status)
{
    switch (status)
    {
    case IClientConfigService::ServerStatus::OFFLINE:
        return "Servers offline";
    case IClientConfigService::ServerStatus::UPGRADE_CLIENT:
        return "Update required";
    default:
        return "Cannot reach the servers";
    }
}

void CCSMessagePopUp::Awake()
{
    // The title is the text named so; the message is the first other text.
    for (Engine::Text* text : Owner().GetComponentsInChildren<Engine::Text>(Engine::IncludeInactive::Yes))
        if (text->Owner().Name() == kTitleName)
            _title = _title != nullptr ? _title : text;
        else
            _text = _text != nullptr ? _text : text;
    // The texts are found and the object hidden before subscribing, since a sticky message may be
    // delivered during Subscribe and must end up filled in and visible.
    Owner().SetActive(false);
    m_ch = Core::StaticCh<CCSMessage>::Subscribe([this](const CCSMessage& message) { OnCCSMessage(message); });
}

void CCSMessagePopUp::OnCCSMessage(const CCSMessage& message)
{
    // The pointers were cached in Awake, and a child text can be destroyed before its pop-up.
    if (_text != nullptr && !_text->IsDestroyed())
        _text->SetText(message.Message);
    if (_title != nullptr && !_title->IsDestroyed())
        _title->SetText(std::string(TitleFor(message.ServerStatus)));
    Owner().SetActive(true);
}

void CCSMessagePopUp::OnDestroy()
{
    m_ch.Dispose();
}

} // namespace Ruvadi::Boot::Login
