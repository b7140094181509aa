#pragma once
// Static tables of the combat engine: the lane of each actor of a row, the bench size, and the task lists that
// the turn rules consult. constexpr only.

#include "protocol/combat/CombatcoreEnumandstats.msg.h"

#include <algorithm>
#include <array>

namespace Ruvadi::Combat::Core
{

struct CoreConstants
{
    using TaskType = ::Ruvadi::Protos::Gmt::Combat::CCOTaskType;

    // Column of the actors of a row by their index: the middle lane first, then outwards right and left.
    static constexpr std::array<int, 9> GridColumnOrder = {0, 1, -1, 2, -2, 3, -3, 4, -4};
    static constexpr int MaxBenchCharacters = 4;
    static constexpr std::array<TaskType, 2> SwitchTargetTasks = {TaskType::CCO_TASK_SWITCH_TARGET_LEFT,
                                                                  TaskType::CCO_TASK_SWITCH_TARGET_RIGHT};
    // Tasks that cost no action points and no energy.
    static constexpr std::array<TaskType, 4> DontDeductActionPoints = {
        TaskType::CCO_TASK_SWITCH_TARGET_LEFT, TaskType::CCO_TASK_SWITCH_TARGET_RIGHT,
        TaskType::CCO_TASK_PASSIVE_ABILITY, TaskType::CCO_TASK_SWITCH_CHARACTER};
    static constexpr std::array<TaskType, 3> CharacterNeededAsParam = {
        TaskType::CCO_TASK_SWITCH_CHARACTER, TaskType::CCO_TASK_ABILITY_02, TaskType::CCO_TASK_ABILITY_01};

    enum class UpgradeType : int
    {
        Attack = 0,
        Defense = 1,
        SynergyAttack = 2,
        SynergyDefense = 3,
        ConsumablesCharEnergy = 4,
        ConsumablesOBEnergy = 5,
        RangedAttack = 6,
    };
    static constexpr int UpgradeTypeCount = 7;
    static constexpr int StatCount = 26;

    enum class Direction : int
    {
        Left = 0,
        Right = 1,
    };

    template <std::size_t N>
    [[nodiscard]] static constexpr bool Contains(const std::array<TaskType, N>& list, TaskType t)
    {
        return std::find(list.begin(), list.end(), t) != list.end();
    }
};

} // namespace Ruvadi::Combat::Core
