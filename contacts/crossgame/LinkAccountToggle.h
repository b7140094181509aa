#pragma once
// The switch of one provider's row of the account links: the toggle control, its background, checkmark and status
// text in the on colour while the provider is linked and the off colour otherwise, the status text's key by the
// link state. The player's change goes to the row's callback with the provider type; the shown state changes only
// through SetLinkStatus (the server's answer). Main thread only.

#include "contacts/common/ServiceLocator.h"
#include "contacts/crossgame/ProviderInfoHelper.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/WeakRef.h"

#include <functional>
#include <string>

namespace Ruvadi::Engine
{
class Image;
class Toggle;
} // namespace Ruvadi::Engine

namespace Corvane::Platform::CrossGameSocial::Internal
{

class LocalizedText;

class LinkAccountToggle final : public Ruvadi::Engine::Component
{
public:
    using OnToggle = std::function<void(bool value, ProviderType providerType)>;

    // Set on the template.
    struct Fields
    {
        Ruvadi::Engine::WeakRef<Ruvadi::Engine::Toggle> Toggle;
        Ruvadi::Engine::Color OnColor;
        Ruvadi::Engine::Color OffColor;
        Ruvadi::Engine::WeakRef<LocalizedText> LinkStatus;
        std::string LinkedKey;
        std::string NotLinkedKey;
        Ruvadi::Engine::WeakRef<Ruvadi::Engine::Image> ToggleBackground;
        Ruvadi::Engine::WeakRef<Ruvadi::Engine::Image> Checkmark;
    };
    void SetFields(Fields fields) { m_fields = std::move(fields); }
    [[nodiscard]] const Fields& GetFields() const { return m_fields; }

    // Shows isLinked, localizes the status text (the linked or not-linked key when not empty, else its template
    // key), keeps the callback and the type, and listens to the toggle control.
    void Initialize(const ServiceLocator& serviceLocator, bool isLinked, ProviderType providerType, OnToggle onToggle);
    void SetLinkStatus(bool isLinked);
    // The status text's key by the link state (an empty one keeps the current key), localized again.
    void SetKey(bool isLinked);
    // The control's value without its change event; the colours by the state.
    void SetVisualStatus(bool isLinked);
    // Bound to the control's change: the callback with the value and the type, when set.
    void Toggle(bool value);
    [[nodiscard]] ProviderType GetProviderType() const { return _providerType; }

private:
    Fields m_fields;
    OnToggle _onToggle;
    ProviderType _providerType = ProviderType::NONE;
};

} // namespace Corvane::Platform::CrossGameSocial::Internal
