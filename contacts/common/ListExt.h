#pragma once
// A list cut into consecutive chunks of a size, the last holding the rest (the contact sync's pages). A chunk size
// of 0 or less is a caller's error: it is reported ("Make sure that chunk size is larger than 0") and gives no
// chunks, instead of a loop that never ends. Any thread.
//
//     for (const auto& page : ListExt::SplitList(contacts, pageSize)) Send(page);

#include "platform/debugging/Assert.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <vector>

namespace Corvane::Platform::AddressBookImport::Internal
{

class ListExt
{
public:
    ListExt() = delete;

    template <typename T>
    [[nodiscard]] static std::vector<std::vector<T>> SplitList(const std::vector<T>& toSplit, int chunkSize)
    {
        std::vector<std::vector<T>> chunks;
        if (chunkSize <= 0)
        {
            Debugging::Assert::Fail("Make sure that chunk size is larger than 0");
            return chunks;
        }
        const auto size = static_cast<std::size_t>(chunkSize);
        chunks.reserve((toSplit.size() + size - 1) / size);
        for (std::size_t begin = 0; begin < toSplit.size(); begin += size)
        {
            const std::size_t end = std::min(toSplit.size(), begin + size);
            chunks.emplace_back(std::next(toSplit.begin(), static_cast<std::ptrdiff_t>(begin)),
                                std::next(toSplit.begin(), static_cast<std::ptrdiff_t>(end)));
        }
        return chunks;
    }
};

} // namespace Corvane::Platform::AddressBookImport::Internal

namespace Corvane::Platform::CrossGameSocial::Internal::Extensions
{
using AddressBookImport::Internal::ListExt;
} // namespace Corvane::Platform::CrossGameSocial::Internal::Extensions
