#include "state/rules/LevelNumberHelper.h"

#include "protocol/combat/CombatcoreEnumandstats.msg.h"

namespace Ruvadi::State::Rules
{

int LevelNumberHelper::EntryIndex(const Protos::Gmt::Combat::LevelNumber& data, int level)
{
    const auto& entries = data.PerLevel;
    const int count = static_cast<int>(entries.size());
    if (count == 0)
        return -1;
    // Entries come in ascending ForLevel: stop at the level itself, or step back from the first one above it.
    int index = count - 1;
    for (int i = 0; i < count; ++i)
    {
        if (entries[static_cast<std::size_t>(i)].ForLevel > level)
        {
            index = i - 1;
            break;
        }
        if (entries[static_cast<std::size_t>(i)].ForLevel == level)
        {
            index = i;
            break;
        }
    }
    return index < 0 ? 0 : index;
}

int LevelNumberHelper::Get(const Protos::Gmt::Combat::LevelNumber* data, int level, int defaultValue)
{
    if (data == nullptr)
        return defaultValue;
    const int index = EntryIndex(*data, level);
    if (index < 0)
        return defaultValue;
    const auto& perCombo = data->PerLevel[static_cast<std::size_t>(index)].PerCombo;
    // An entry without a value is a template error that the record check reports; the fight reads the default.
    return perCombo.empty() ? defaultValue : perCombo.front();
}

int LevelNumberHelper::Get(const Protocol::MessageField<Protos::Gmt::Combat::LevelNumber>& data, int level,
                           int defaultValue)
{
    return Get(data.HasValue() ? &data.Get() : nullptr, level, defaultValue);
}

} // namespace Ruvadi::State::Rules
