#pragma once
// The server's global settings (content locations and kill switches), asked for along with every server
// request. Installed at boot as Singleton<ISettingsManager>; main thread only.

#include "protocol/core/RuvadiClientSettings.msg.h"

#include <string>

namespace Ruvadi::State
{

class ISettingsManager
{
public:
    virtual ~ISettingsManager() = default;
    // null before the first answer with values.
    [[nodiscard]] virtual const Protos::GlobalSettingsProto* GetSettings() const = 0;
    // The SHA-1 the server gave the settings held, which the next request sends back; empty before the first answer.
    [[nodiscard]] virtual const std::string& Sha1() const = 0;
};

} // namespace Ruvadi::State
