#pragma once
// Announces the removal of a record of type T on the channel of Deleted<T>.
//
//     StaticCh<Deleted<QuestRecord>>::Send(Deleted<QuestRecord>(removed));

#include <utility>

namespace Ruvadi::Core
{

template <typename T> struct Deleted
{
    explicit Deleted(T value) : Value(std::move(value)) {}
    T Value;
};

} // namespace Ruvadi::Core
