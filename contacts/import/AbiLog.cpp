#include "contacts/import/AbiLog.h"

#include <array>
#include <cstdint>

namespace Corvane::Platform::AddressBookImport
{

std::string ShortHashForLog(std::string_view text)
{
    std::uint32_t hash = 2166136261u;
    for (const char c : text)
    {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    static constexpr std::array<char, 16> kDigits = {'0', '1', '2', '3', '4', '5', '6', '7',
                                                     '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
    std::string out(8, '0');
    for (int i = 7; i >= 0; --i)
    {
        out[static_cast<std::size_t>(i)] = kDigits[hash & 0xFu];
        hash >>= 4;
    }
    return out;
}

} // namespace Corvane::Platform::AddressBookImport
