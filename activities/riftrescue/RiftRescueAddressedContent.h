#pragma once
// The rift rescue's content that the run's asset list loads by address: registered under its content GUID (the
// asset loader finds an address through the GUID key that shares its location) with the address as its label. The
// object is named by its address, since a list finds what it loaded by the object's name. Main thread only.
//
//     RegisterAddressed(runtime.Content(), "0c0de00000000000000000000000a101", "RiftRescueGameplayRoot", root);

#include "engine/AssetTable.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace Ruvadi::Activities::RiftRescue
{

template <typename Asset>
inline void RegisterAddressed(Engine::AssetTable& content, std::string guid, std::string_view address, Asset asset)
{
    const std::string key = guid;
    content.Register(std::move(guid), std::move(asset));
    (void)content.AddLabel(address, key);
}

} // namespace Ruvadi::Activities::RiftRescue
