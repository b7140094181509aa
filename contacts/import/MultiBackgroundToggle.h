#pragma once
// A toggle that switches its background picture and colour with its state (the settings screen's switches). Main
// thread only.

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/WeakRef.h"

namespace Ruvadi::Engine
{
class Image;
class Sprite;
class Toggle;
} // namespace Ruvadi::Engine

namespace Corvane::Platform::AddressBookImport::Internal
{

class MultiBackgroundToggle final : public Ruvadi::Engine::Component
{
public:
    // Set on the template.
    struct Fields
    {
        Ruvadi::Engine::WeakRef<Ruvadi::Engine::Toggle> Toggle;
        Ruvadi::Engine::WeakRef<Ruvadi::Engine::Image> ToggleBackground;
        Ruvadi::Engine::Sprite* OffToggleBackground = nullptr; // assets, owned by the content
        Ruvadi::Engine::Sprite* OnToggleBackground = nullptr;
        Ruvadi::Engine::Color OffColor = Ruvadi::Engine::Color::White();
        Ruvadi::Engine::Color OnColor = Ruvadi::Engine::Color::White();
    };
    void SetFields(Fields fields) { m_fields = std::move(fields); }

    // The toggle's state (its change event fires as usual) and the background that goes with it.
    void Toggle(bool isToggleEnabled);

private:
    Fields m_fields;
};

} // namespace Corvane::Platform::AddressBookImport::Internal
