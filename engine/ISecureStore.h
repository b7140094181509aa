#pragma once
// The platform's secure key-value store for credentials (login tokens): values kept apart from the plain player
// preferences, readable only by the app. Main thread only.

#include <optional>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{

class ISecureStore
{
public:
    virtual ~ISecureStore() = default;
    // The value, or nothing when the key is absent or the store cannot be read.
    [[nodiscard]] virtual std::optional<std::string> GetString(std::string_view key) const = 0;
    // False when the value could not be stored durably (nothing changed then).
    [[nodiscard]] virtual bool SetString(std::string_view key, std::string_view value) = 0;
    [[nodiscard]] virtual bool DeleteKey(std::string_view key) = 0;
};

} // namespace Ruvadi::Engine
