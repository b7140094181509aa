#pragma once
// One provider's row of the account links: its provider type (set on the template), its switch and its account
// display. Main thread only.

#include "contacts/common/ServiceLocator.h"
#include "contacts/crossgame/LinkAccountToggle.h"
#include "contacts/crossgame/ProviderInfoHelper.h"
#include "engine/Component.h"
#include "engine/WeakRef.h"

#include <string>

namespace Corvane::Platform::CrossGameSocial::Internal
{

class AccountInfoDisplay;

class LinkAccountItem final : public Ruvadi::Engine::Component
{
public:
    // Set on the template.
    struct Fields
    {
        Internal::ProviderType ProviderType = Internal::ProviderType::NONE;
        Ruvadi::Engine::WeakRef<LinkAccountToggle> Toggle;
        Ruvadi::Engine::WeakRef<AccountInfoDisplay> AccountInfo;
    };
    void SetFields(Fields fields) { m_fields = fields; }
    [[nodiscard]] const Fields& GetFields() const { return m_fields; }
    [[nodiscard]] ProviderType GetProviderType() const { return m_fields.ProviderType; }

    void Initialize(const ServiceLocator& serviceLocator, bool initialLinkStatus, const std::string& accountName,
                    LinkAccountToggle::OnToggle onToggle);
    // The switch follows value; the account display takes the name and is shown exactly when value is true.
    void UpdateLinkStatus(bool value, const std::string& accountName);

private:
    Fields m_fields;
};

} // namespace Corvane::Platform::CrossGameSocial::Internal
