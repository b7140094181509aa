#pragma once
// The values passed to and returned by the Java side through the engine's Android bridge: nothing (void), boolean,
// int, long, text, an interface proxy of ours, long[] and int[] arrays, a Java object, and String[].

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace Ruvadi::Engine
{

class AndroidJavaProxy;
class IAndroidJavaObject;

using AndroidValue =
    std::variant<std::monostate, bool, std::int32_t, std::int64_t, std::string, std::shared_ptr<AndroidJavaProxy>,
                 std::vector<std::int64_t>, std::vector<std::int32_t>, std::shared_ptr<IAndroidJavaObject>,
                 std::vector<std::string>>;
using AndroidArgs = std::vector<AndroidValue>;

} // namespace Ruvadi::Engine
