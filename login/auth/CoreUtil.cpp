#include "login/auth/CoreUtil.h"

#include "core/LogSignature.h"

#include <array>
#include <utility>

namespace Corvane::Platform::Auth
{
namespace
{

using Ruvadi::Core::ErrorCode;
using Ruvadi::Core::Result;

constexpr std::int8_t kNotBase64 = -1;

constexpr std::array<std::int8_t, 256> MakeDecodeTable()
{
    std::array<std::int8_t, 256> table{};
    table.fill(kNotBase64);
    constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (std::size_t i = 0; i < alphabet.size(); ++i)
    {
        table[static_cast<unsigned char>(alphabet[i])] = static_cast<std::int8_t>(i);
    }
    return table;
}

constexpr std::array<std::int8_t, 256> kDecodeTable = MakeDecodeTable();

Result<std::vector<std::uint8_t>> FormatError(std::string message)
{
    return Result<std::vector<std::uint8_t>>::Fail(ErrorCode::InvalidInput, std::move(message));
}

} // namespace

std::string CoreUtil::Join(std::string_view separator, const std::vector<std::optional<std::string>>& collection)
{
    std::string text;
    for (std::size_t i = 0; i < collection.size(); ++i)
    {
        if (i > 0)
        {
            text += separator;
        }
        if (collection[i])
        {
            text += *collection[i];
        }
    }
    return text;
}

Result<std::vector<std::uint8_t>> CoreUtil::Base64Decode(std::string_view input)
{
    if (input.size() % 4 != 0)
    {
        return FormatError("The input is not a valid Base-64 string: its length is not a multiple of 4.");
    }
    std::size_t padding = 0;
    if (!input.empty() && input.back() == '=')
    {
        padding = (input.size() >= 2 && input[input.size() - 2] == '=') ? 2 : 1;
    }
    std::vector<std::uint8_t> bytes;
    bytes.reserve(input.size() / 4 * 3);
    for (std::size_t quad = 0; quad < input.size(); quad += 4)
    {
        const bool last = quad + 4 == input.size();
        const std::size_t digits = last ? 4 - padding : 4;
        std::uint32_t bits = 0;
        for (std::size_t i = 0; i < 4; ++i)
        {
            std::int8_t value = 0;
            if (i < digits)
            {
                value = kDecodeTable[static_cast<unsigned char>(input[quad + i])];
                if (value == kNotBase64)
                {
                    return FormatError("The input is not a valid Base-64 string: it holds a character outside the "
                                       "Base-64 alphabet or misplaced padding.");
                }
            }
            bits = (bits << 6) | static_cast<std::uint32_t>(value);
        }
        bytes.push_back(static_cast<std::uint8_t>(bits >> 16));
        if (digits > 2)
        {
            bytes.push_back(static_cast<std::uint8_t>(bits >> 8));
        }
        if (digits > 3)
        {
            bytes.push_back(static_cast<std::uint8_t>(bits));
        }
    }
    return bytes;
}

std::string CoreUtil::Base64Encode(const std::vector<std::uint8_t>& bytes)
{
    return Ruvadi::Core::Base64Encode(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

Result<std::vector<std::uint8_t>> CoreUtil::Base64UrlDecode(std::string_view input)
{
    std::string text(input);
    switch (text.size() % 4)
    {
    case 1:
        return FormatError("Illegal base64url string.");
    case 2:
        text += "==";
        break;
    case 3:
        text += "=";
        break;
    default:
        break;
    }
    for (char& c : text)
    {
        if (c == '-')
        {
            c = '+';
        }
        else if (c == '_')
        {
            c = '/';
        }
    }
    return Base64Decode(text);
}

CoreUtil::UrlParamsBuilder::UrlParamsBuilder(std::string baseUrl) : m_text(std::move(baseUrl)) {}

CoreUtil::UrlParamsBuilder& CoreUtil::UrlParamsBuilder::AddParameter(std::string_view key, std::string_view value)
{
    m_text += m_hasParameter ? '&' : '?';
    m_hasParameter = true;
    m_text += key;
    m_text += '=';
    m_text += value;
    return *this;
}

} // namespace Corvane::Platform::Auth
