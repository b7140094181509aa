#pragma once
// One row of the boot table: a static function that takes no arguments, the type and name it is known by, and its
// priority (lower runs earlier). The application assembles the table from the rows of every library it links.
//
//     BootMethod{"Ruvadi.Core.SystemManager", "Create", 0, &SystemManager::Create}

#include <cstdint>
#include <string_view>

namespace Ruvadi::Core
{

// The named priorities of boot methods.
struct ExecOnBoot
{
    static constexpr std::int32_t First = 10000;
    static constexpr std::int32_t Early = 20000;
    static constexpr std::int32_t Default = 30000;
    static constexpr std::int32_t Late = 40000;
    static constexpr std::int32_t Last = 50000;
};

struct BootMethod
{
    std::string_view TypeName;   // the declaring type's full name ("Ruvadi.Core.SystemManager"; a bare name if none)
    std::string_view MethodName; // "Create"
    std::int32_t Priority = ExecOnBoot::Default;
    void (*Method)() = nullptr;
};

} // namespace Ruvadi::Core
