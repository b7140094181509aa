#pragma once
// Naming rules of the message generator: schema names to the C++ names that game code uses.

#include <string>
#include <string_view>

namespace Ruvadi::Protocol::Generator
{

// snake_case to PascalCase: underscores dropped; the first letter, each letter after an underscore and each
// letter after a digit capitalised ("timestamp_millis" -> "TimestampMillis", "vec3_x" -> "Vec3X").
[[nodiscard]] std::string PascalCase(std::string_view name);

// "ruvadi.protos.common" -> "::Ruvadi::Protos::Common" (empty package -> "").
[[nodiscard]] std::string NamespaceOf(std::string_view package);

// name itself, or name followed by "_" when it is a C++ keyword or a macro of the standard library headers.
[[nodiscard]] std::string SafeIdentifier(std::string_view name);

} // namespace Ruvadi::Protocol::Generator
