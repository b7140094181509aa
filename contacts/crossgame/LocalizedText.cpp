/*
 * Keeps a label's key and format arguments and writes the resulting text into a weakly held text
 * control. Initialize, InitializeWithKey and SetKey all end in LocalizeText, which works the text
 * out again from the stored state. SetTemplateKey and SetToUpper only store, so their effect shows
 * at the next such call.
 */
#include "contacts/crossgame/LocalizedText.h"

#include "contacts/common/ServiceLocator.h"
#include "contacts/crossgame/ILocalizationManager.h"
#include "engine/ui/Text.h"
#include "login/gui/LocalizedText.h"

#include <utility>

namespace Corvane::Platform::CrossGameSocial::Internal
{

void LocalizedText::Initialize(const ServiceLocator& serviceLocator, std::vector<std::string> formatArgs)
{
    m_localizationManager = serviceLocator.TryGet<ILocalizationManager>();
    // A cross-cast from the interface to the engine's component; it gives null for a manager that
    // isn't a component and for no manager at all.
    const auto* component = dynamic_cast<const Ruvadi::Engine::Component*>(m_localizationManager);
    // Kept as a flag of its own, because an empty weak reference alone can't tell a destroyed
    // component from a manager that never was one.
    m_managerIsComponent = component != nullptr;
    m_managerLife = Ruvadi::Engine::MakeWeakRef(const_cast<Ruvadi::Engine::Component*>(component));
    m_formatArgs = std::move(formatArgs);
    LocalizeText();
}

void LocalizedText::InitializeWithKey(const ServiceLocator& serviceLocator, std::string_view key,
                                      std::vector<std::string> formatArgs)
{
    // An empty key keeps the one set on the template.
    if (!key.empty())
        m_key = std::string(key);
    Initialize(serviceLocator, std::move(formatArgs));
}

void LocalizedText::SetKey(std::string key)
{
    m_key = std::move(key);
    LocalizeText();
}

const ILocalizationManager* LocalizedText::Manager() const
{
    // Only a component's life can be watched; any other manager must outlive this label.
    if (m_managerIsComponent && !m_managerLife.IsAlive())
        return nullptr;
    return m_localizationManager;
}

void LocalizedText::LocalizeText()
{
    const ILocalizationManager* manager = Manager();
    std::string shown;
    if (manager != nullptr && manager->HasKey(m_key))
    {
        shown = m_formatArgs.empty() ? manager->Localize(m_key) : manager->LocalizeFormat(m_key, m_formatArgs);
        if (m_toUpper)
            shown = GuiFrameworkCommon::LocalizedText::ToUpper(shown);
    }
    else
        shown = m_key;
    if (auto* text = m_textObject.Get())
        text->SetText(std::move(shown));
}

void LocalizedText::SetTextObject(Ruvadi::Engine::Text* text)
{
    m_textObject = Ruvadi::Engine::MakeWeakRef(text);
}

Ruvadi::Engine::Text* LocalizedText::GetText() const
{
    return m_textObject.Get();
}

} // namespace Corvane::Platform::CrossGameSocial::Internal
