#pragma once
// Reads a debug value with a fallback. Without a debug panel overlay every read is the fallback.

#include "core/DbgValue.h"

namespace Ruvadi::Core
{

class DbgValueHelper
{
public:
    template <typename T> [[nodiscard]] static T Get(const DbgValue* /*handle*/, T fallback) { return fallback; }
};

} // namespace Ruvadi::Core
