#pragma once
// Adds the dissolve component (CharacterTransformVisibility) to models for the folders built before the effects
// library, which cannot name its class. The effects library installs its maker at boot as
// Singleton<ICharacterTransformVisibilityFactory>; without it (a boot without that library) models do not dissolve.
// Main thread only.
//
//     if (const auto* factory = Core::Singleton<ICharacterTransformVisibilityFactory>::Get())
//         factory->GetOrAdd(model).DoTransform([] { ... }, settings);

namespace Ruvadi::Engine
{
class GameObject;
} // namespace Ruvadi::Engine

namespace Ruvadi::Animation
{

class CharacterTransformVisibility;

class ICharacterTransformVisibilityFactory
{
public:
    virtual ~ICharacterTransformVisibilityFactory() = default;

    // The object's dissolve component, added when it has none.
    virtual CharacterTransformVisibility& GetOrAdd(Engine::GameObject& object) const = 0;
};

} // namespace Ruvadi::Animation
