#pragma once
// Overwrites a buffer that held a credential before it is freed, in a way the optimiser cannot drop.

#include <cstddef>
#include <string>
#include <vector>

namespace Corvane::Platform::StrideLink
{

inline void SecureZero(void* data, std::size_t size)
{
    volatile auto* bytes = static_cast<volatile unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = 0;
}

inline void SecureZero(std::string& text)
{
    SecureZero(text.data(), text.size());
}

template <typename T> void SecureZero(std::vector<T>& buffer)
{
    SecureZero(buffer.data(), buffer.size() * sizeof(T));
}

} // namespace Corvane::Platform::StrideLink
