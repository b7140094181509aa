/*
 * Makes the character's effect pools ready only while combat is the current feature, but releases
 * them without asking which feature is current, so pools made in a fight can still go after it has
 * left the screen.
 */
#include "combat/presentation/encounters/CombatCharacterData.h"

#include "core/Singleton.h"
#include "state/api/FeatureState.h"
#include "ui/framework/api/IUIManager.h"

namespace Ruvadi::Combat::Presentation
{

void CombatCharacterData::UpdateInstance(Engine::GameObject& /*instance*/) const
{
    const auto* ui = Ruvadi::Core::Singleton<UI::Framework::IUIManager>::Get(); // none: no fight is on screen
    if (ui == nullptr || ui->GetCurrentFeature() != State::FeatureState::Combat)
        return;
    CharacterPooledObjects::SetupVFXPools(_characterPooledObjects);
}

void CombatCharacterData::ClearPools() const
{
    CharacterPooledObjects::CleanupVFXPools(_characterPooledObjects);
}

} // namespace Ruvadi::Combat::Presentation
