/*
 * Makes the default topology for a freshly drawn stage GUID and disposes it once.
 */
#include "arupload/BackendTopology.h"

#include <stdexcept>

namespace Spatik::Chaffwind
{

BackendTopology::BackendTopology(std::mt19937_64& random)
    : _stage(Ruvadi::Core::Guid::NewGuid(random)),
      _backendTopology(::Chaffwind::ChaffwindBackendTopology::createDefaultGCSTopology(_stage))
{
}

void BackendTopology::Dispose()
{
    // Taken out first, so a second call, such as the destructor's, finds null and does nothing.
    const auto topology = std::move(_backendTopology);
    _backendTopology = nullptr;
    if (topology != nullptr)
        topology->Dispose();
}

void MockBackendTopology::Dispose()
{
    throw std::logic_error("MockBackendTopology.Dispose is not implemented");
}

} // namespace Spatik::Chaffwind
