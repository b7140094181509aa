#pragma once
// One box of the verification-code screen: shows one digit of the code, with the "on" colour while it is the box
// the next digit goes into. Main thread only.

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/WeakRef.h"

#include <string>

namespace Ruvadi::Engine
{
class Graphic;
class Text;
} // namespace Ruvadi::Engine

namespace Corvane::Platform::AddressBookImport::Internal
{

class VerificationCodeBox final : public Ruvadi::Engine::Component
{
public:
    // Set on the template.
    struct Fields
    {
        Ruvadi::Engine::WeakRef<Ruvadi::Engine::Text> CodeText;
        Ruvadi::Engine::WeakRef<Ruvadi::Engine::Graphic> BoxBackground;
        Ruvadi::Engine::Color OffColor{0.8f, 0.8f, 0.8f, 1.0f};
        Ruvadi::Engine::Color OnColor{0.2f, 0.5f, 0.9f, 1.0f};
    };
    void SetFields(Fields fields) { m_fields = std::move(fields); }
    [[nodiscard]] const Fields& GetFields() const { return m_fields; }

    void ActivateBox();
    void DeactivateBox();
    void SetCodeText(const std::string& codeText);

    [[nodiscard]] bool IsActive() const { return m_active; }
    [[nodiscard]] std::string CodeText() const;

private:
    Fields m_fields;
    bool m_active = false;
};

} // namespace Corvane::Platform::AddressBookImport::Internal
