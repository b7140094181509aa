#pragma once
// Helpers for the Xfer tests: save one value into bytes, load one value back.

#include "core/xfer/XferLoad.h"
#include "core/xfer/XferSave.h"

#include <cstdint>
#include <vector>

namespace Ruvadi::Core::Xfer::Testing
{

template <typename T> std::vector<std::uint8_t> SaveOne(T value)
{
    std::vector<std::uint8_t> bytes;
    XferSave save(bytes);
    save.X(value);
    return bytes;
}

template <typename T> T LoadOne(const std::vector<std::uint8_t>& bytes, T initial = T{})
{
    XferLoad load(bytes);
    load.X(initial);
    return initial;
}

} // namespace Ruvadi::Core::Xfer::Testing
