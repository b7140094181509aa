#pragma once
// A font as content: the font file's bytes and the family name it is known by (the file's name without its
// extension unless given). The text engine makes faces from the bytes; the headless toolkit measures with its box
// font whatever the bytes. Data only.

#include "engine/DataAsset.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{

class FontAsset final : public DataAsset
{
public:
    FontAsset(std::string name, std::vector<std::uint8_t> bytes) : DataAsset(std::move(name)), m_bytes(std::move(bytes))
    {
    }

    [[nodiscard]] const std::vector<std::uint8_t>& Bytes() const { return m_bytes; }

private:
    std::vector<std::uint8_t> m_bytes;
};

} // namespace Ruvadi::Engine
