#pragma once
// A stable sort in place for the short lists of a fight (targets, the actors of a row): a few elements long, so
// an insertion sort beats std::stable_sort, which takes a heap buffer for every call. The order it gives is that
// of std::stable_sort with the same comparison.

#include <iterator>
#include <utility>

namespace Ruvadi::Combat::Core
{

template <typename It, typename Less> void InsertionSort(It first, It last, Less less)
{
    if (first == last)
        return;
    for (It i = std::next(first); i != last; ++i)
        for (It j = i; j != first && less(*j, *std::prev(j)); --j)
            std::iter_swap(j, std::prev(j));
}

} // namespace Ruvadi::Combat::Core
