#pragma once
// The store artwork service: loads a store picture by its image id (the content's id-to-texture map
// "TempStoreIdToIconMap") and releases it when asked. A loaded id is counted: each GetImage that answers a texture
// takes one reference, each ReleaseImage gives one back, and the picture is unloaded with the last. Installed as
// Singleton<IStoreManager>; main thread only (the answers arrive from the engine's load completions).
//
//     store.GetImage("offer_gold", [](const Engine::Texture2D* texture) { if (texture) Show(*texture); });
//     store.ReleaseImage("offer_gold");

#include <functional>
#include <string_view>

namespace Ruvadi::Engine
{
class Texture2D;
}

namespace Ruvadi::State
{

class IStoreManager
{
public:
    // The texture, or null when none can be given; it stays valid until the reference is released.
    using ImageAnswer = std::function<void(const Engine::Texture2D*)>;

    virtual ~IStoreManager() = default;

    virtual void GetImage(std::string_view id, ImageAnswer onAnswer) = 0;
    // True when a reference of a loaded picture was given back.
    virtual bool ReleaseImage(std::string_view id) = 0;
};

} // namespace Ruvadi::State
