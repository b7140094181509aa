#pragma once
// The account part of one provider's row: the provider's name (a localized template key) and the linked account's
// e-mail address, shown only while the provider is linked with an address. Main thread only.

#include "contacts/common/ServiceLocator.h"
#include "engine/Component.h"
#include "engine/WeakRef.h"

#include <string>

namespace Ruvadi::Engine
{
class Text;
}

namespace Corvane::Platform::CrossGameSocial::Internal
{

class LocalizedText;

class AccountInfoDisplay final : public Ruvadi::Engine::Component
{
public:
    // Set on the template.
    struct Fields
    {
        Ruvadi::Engine::WeakRef<LocalizedText> AccountProvider;
        Ruvadi::Engine::WeakRef<Ruvadi::Engine::Text> AccountText;
    };
    void SetFields(Fields fields) { m_fields = std::move(fields); }
    [[nodiscard]] const Fields& GetFields() const { return m_fields; }

    // Localizes the provider's name, shows the account text when linked, then SetupAccountName.
    void Initialize(const ServiceLocator& serviceLocator, bool isLinked, const std::string& accountName);
    void SetAccountTextVisible(bool visible);
    // An empty name hides the account text (and clears it, so no earlier address is shown again); otherwise it is
    // shown with the name.
    void SetupAccountName(const std::string& accountName);

private:
    Fields m_fields;
};

} // namespace Corvane::Platform::CrossGameSocial::Internal
