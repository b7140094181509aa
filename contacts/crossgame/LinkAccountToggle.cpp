/*
 * Keeps two directions apart on one provider's switch. State coming from the code passes through
 * SetVisualStatus, which writes the control without raising its event; the player's change arrives
 * by the listener that Initialize installs and goes through Toggle to the callback, touching
 * neither colours nor text. A part that the template leaves out is skipped and the rest still
 * follow the state.
 */
#include "contacts/crossgame/LinkAccountToggle.h"

#include "contacts/common/UiExt.h"
#include "contacts/crossgame/LocalizedText.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace Corvane::Platform::CrossGameSocial::Internal
{

void LinkAccountToggle::Initialize(const ServiceLocator& serviceLocator, bool isLinked, ProviderType providerType,
                                   OnToggle onToggle)
{
    SetVisualStatus(isLinked);
    if (auto* status = m_fields.LinkStatus.Get())
    {
        const std::string& key = isLinked ? m_fields.LinkedKey : m_fields.NotLinkedKey;
        status->InitializeWithKey(serviceLocator, key);
    }
    _onToggle = std::move(onToggle);
    _providerType = providerType;
    if (auto* toggle = m_fields.Toggle.Get())
    {
        // Initialize can run again on the same control: without the clearing, one change would
        // reach the callback once per call. Listeners added elsewhere are dropped too.
        toggle->OnValueChanged().RemoveAllListeners();
        toggle->OnValueChanged().AddListener(
            [self = Ruvadi::Engine::MakeWeakRef(this)](bool value)
            {
                if (auto* live = self.Get())
                    live->Toggle(value);
            });
    }
}

void LinkAccountToggle::SetLinkStatus(bool isLinked)
{
    SetVisualStatus(isLinked);
    SetKey(isLinked);
}

void LinkAccountToggle::SetKey(bool isLinked)
{
    auto* status = m_fields.LinkStatus.Get();
    if (status == nullptr)
        return;
    if (const std::string& key = isLinked ? m_fields.LinkedKey : m_fields.NotLinkedKey; !key.empty())
        status->SetKey(key);
    else
        status->LocalizeText();
}

void LinkAccountToggle::SetVisualStatus(bool isLinked)
{
    // A set that raised the event would run Toggle, and a mere redraw would ask for a link or
    // unlink.
    if (auto* toggle = m_fields.Toggle.Get())
        Extensions::UiExt::SetValueWithoutInvokingOnValueChange(*toggle, isLinked);
    const Ruvadi::Engine::Color color = isLinked ? m_fields.OnColor : m_fields.OffColor;
    if (auto* background = m_fields.ToggleBackground.Get())
        background->SetColor(color);
    if (auto* checkmark = m_fields.Checkmark.Get())
        checkmark->SetColor(color);
    if (auto* status = m_fields.LinkStatus.Get())
        if (auto* text = status->GetText())
            text->SetColor(color);
}

void LinkAccountToggle::Toggle(bool value)
{
    if (_onToggle)
        _onToggle(value, _providerType);
}

} // namespace Corvane::Platform::CrossGameSocial::Internal
