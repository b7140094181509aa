#pragma once
// The toolkit's guard on numbers from callers: a NaN or an infinity given to a rect, a layout setting, a colour or
// a control is refused with one error naming the object and the field, and the old value stays, so a bad number
// never spreads into the layout of the siblings.

#include <functional>
#include <initializer_list>
#include <string_view>

namespace Ruvadi::Engine
{

class Component;

// True when every value is finite; otherwise logs "<kind> on '<object>': <field> refused, not a finite number".
[[nodiscard]] bool AcceptFinite(const Component& who, std::string_view kind, std::string_view field,
                                std::initializer_list<float> values);
// True for a finite number above 0; otherwise logs one error naming the object and the field.
[[nodiscard]] bool AcceptPositive(const Component& who, std::string_view kind, std::string_view field, float value);
// Logs one error naming the object and the field.
void ReportRefused(const Component& who, std::string_view kind, std::string_view field, std::string_view reason);

// The toolkit's fault boundary for the hooks and listeners it calls: what is thrown is reported as an unhandled
// engine exception naming the call, and the caller goes on with the next one.
void GuardedCall(std::string_view what, const std::function<void()>& call);

} // namespace Ruvadi::Engine
