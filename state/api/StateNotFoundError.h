#pragma once
// The failure of a lookup that requires its entry (IGmtManager::Get): thrown to the caller's frame, listener or
// system guard, which logs it. TryGet is the form for entries whose absence has a meaning, Find the one that tells
// why an entry is unusable.

#include "core/Format.h"
#include "core/Utf8.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace Ruvadi::State
{

class StateNotFoundError : public std::runtime_error
{
public:
    // typeName: the simple name of the looked-up message type ("ClientSettingsProto"); id as the caller passed it,
    // quoted as an echo (a key from a command line or a request may be anything).
    StateNotFoundError(std::string_view typeName, std::string_view id)
        : std::runtime_error(Core::Format("No {0} entry named '{1}' found", typeName, Core::Echo(id)))
    {
    }
    // An entry that is there but cannot be used as the kind asked for; message says why.
    explicit StateNotFoundError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace Ruvadi::State
