#pragma once
// One row of the boot table: a static function that takes no arguments, the type and name it is known by, its
// priority (lower runs earlier), and the slots the function fills. The application assembles the table from the rows
// of every library it links.
//
//     BootMethod{"Ruvadi.Core.SystemManager", "Create", 0, &SystemManager::Create,
//                SlotNames<"Ruvadi::Core::ISystemManager">}

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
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

// A text given as a template argument, so that a row's list of slot names is a constant of the whole process.
template <std::size_t N> struct SlotNameText
{
    // Implicit: the literal itself is the template argument.
    consteval SlotNameText(const char (&text)[N]) { std::copy_n(text, N, Text); } // NOLINT(google-explicit-*)
    [[nodiscard]] constexpr std::string_view View() const { return {Text, N - 1}; }
    char Text[N] = {};
};

// The names of the slots a boot method fills, as the slot journal names them (the interface's, or the channel
// message's, full type name: core/SlotJournal.h): SlotNames<"Ruvadi::State::IPlayerManager">.
template <SlotNameText... Names>
inline constexpr std::array<std::string_view, sizeof...(Names)> SlotNames = {Names.View()...};

struct BootMethod
{
    std::string_view TypeName;   // the declaring type's full name ("Ruvadi.Core.SystemManager"; a bare name if none)
    std::string_view MethodName; // "Create"
    std::int32_t Priority = ExecOnBoot::Default;
    void (*Method)() = nullptr;
    // The slots and channel values the method fills while it runs, in the order it first fills them.
    std::span<const std::string_view> Slots = {};
    // Those that what the method made fills later, once the systems start or the run reaches them.
    std::span<const std::string_view> LaterSlots = {};
};

} // namespace Ruvadi::Core
