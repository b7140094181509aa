#pragma once
// The avatar helpers the app installs beside the avatar system: the alias name generator with the word lists'
// content "AliasNames-text", and the combat bots' random looks. Installed by a boot method; main thread only.

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::App
{

class AvatarHelperServices
{
public:
    static void Create();
    // The word lists' text asset, under its address with a GUID key as the avatar parts have.
    static void RegisterContent(Engine::Runtime& runtime);
};

} // namespace Ruvadi::App
