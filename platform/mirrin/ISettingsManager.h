#pragma once
// Client settings pushed by the plug-in (map settings, one opaque message): the latest copy is kept and handed to
// raw and typed listeners on the main thread; a new listener gets the cached copy on the next task pass.

#include "platform/mirrin/LogApi.h"
#include "platform/mirrin/MessageParserFor.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Corvane::Platform::Mirrin
{

enum class SettingsType : std::int32_t
{
    Map = 1,
    LastValue = 2,
};

using SettingsBytes = std::shared_ptr<const std::vector<std::uint8_t>>;
using OnMapSettingsUpdated = std::function<void(const std::vector<std::uint8_t>& settings)>;
using SettingsListenerId = std::int64_t;

class ISettingsManager
{
public:
    virtual ~ISettingsManager() = default;

    // For Map: parses each update as T; a payload that is not a T is skipped with a warning. Returns the id for
    // UnListenTo (0 for other types, which register nothing).
    template <typename T> SettingsListenerId ListenTo(SettingsType type, std::function<void(const T&)> callback)
    {
        if (type != SettingsType::Map)
            return 0;
        return ListenToMapSettings(
            [callback = std::move(callback)](const std::vector<std::uint8_t>& bytes)
            {
                auto message = Rpc::MessageParserFor<T>::Parse(bytes);
                if (!message)
                {
                    LogApi::LogWarning("Skipping map settings of {0} bytes: not a valid message of the listener's type",
                                       bytes.size());
                    return;
                }
                callback(*message);
            });
    }
    void UnListenTo(SettingsType type, SettingsListenerId id)
    {
        if (type == SettingsType::Map)
            UnListenToMapSettings(id);
    }
    virtual SettingsListenerId ListenToMapSettings(OnMapSettingsUpdated handler) = 0;
    virtual void UnListenToMapSettings(SettingsListenerId handler) = 0;
};

} // namespace Corvane::Platform::Mirrin
