/*
 * Publishes a scene's grading values as global shader state. The first component to awake
 * registers itself in the run's shared state, turns the keyword on and sends its values; its
 * destruction clears the registration and the keyword and sets the rim colour back to opaque
 * black.
 */
#include "boot/services/SceneLUTTextureManager.h"

#include "boot/services/SceneLUTShared.h"
#include "engine/Runtime.h"
#include "engine/ShaderGlobals.h"
#include "engine/Texture2D.h"
#include "engine/WeakRef.h"

namespace Ruvadi::Boot::Services
{

SceneLUTTextureManager* SceneLUTTextureManager::Instance(Engine::Runtime& runtime)
{
    return runtime.Extension<SceneLUTShared>().textureManager.Get();
}

void SceneLUTTextureManager::Awake()
{
    auto& shared = GetRuntime().Extension<SceneLUTShared>();
    if (shared.textureManager.Get() != nullptr)
    {
        // The engine stand-in removes whole objects only: the duplicate switches itself off and does nothing.
        _isDuplicate = true;
        SetEnabled(false);
        return;
    }
    shared.textureManager = Engine::MakeWeakRef(this);
    GetRuntime().Extension<Engine::ShaderGlobals>().EnableKeyword(kKeyword);
    UpdateParameters();
}

// The fields are read at the moment of the call, so a change made after Awake reaches the shaders
// with the next call.
void SceneLUTTextureManager::UpdateParameters()
{
    auto& globals = GetRuntime().Extension<Engine::ShaderGlobals>();
    globals.SetGlobalTexture("_RUVADIEnvLUT", envLUT != nullptr ? envLUT->Name() : std::string());
    globals.SetGlobalColor("_CharRimColor", charRimColor);
}

void SceneLUTTextureManager::OnDestroy()
{
    // A duplicate leaves here, or its end would unregister the first manager and switch the
    // keyword off under it.
    if (_isDuplicate)
        return;
    auto& shared = GetRuntime().Extension<SceneLUTShared>();
    shared.textureManager.Reset();
    auto& globals = GetRuntime().Extension<Engine::ShaderGlobals>();
    globals.DisableKeyword(kKeyword);
    globals.SetGlobalColor("_CharRimColor", {0.0f, 0.0f, 0.0f, 1.0f});
}

} // namespace Ruvadi::Boot::Services
