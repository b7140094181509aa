#include "login/auth/CoreUtil.h"

#include "engine/Base64.h"

#include <utility>

namespace Corvane::Platform::Auth
{
namespace
{

using Ruvadi::Engine::Base64Alphabet;
using Ruvadi::Engine::Base64Decoding;
using Ruvadi::Engine::Base64Error;
using Ruvadi::Engine::Base64Padding;
using Ruvadi::Core::ErrorCode;
using Ruvadi::Core::Result;

Result<std::vector<std::uint8_t>> FormatError(std::string message)
{
    return Result<std::vector<std::uint8_t>>::Fail(ErrorCode::InvalidInput, std::move(message));
}

// The bytes, or the error of a refused text: lengthMessage for a length no encoding has, the same message for any
// character outside the alphabet or misplaced padding.
Result<std::vector<std::uint8_t>> Decoded(Base64Decoding decoded, std::string lengthMessage)
{
    if (decoded.Error == Base64Error::Length)
    {
        return FormatError(std::move(lengthMessage));
    }
    if (decoded.Error)
    {
        return FormatError("The input is not a valid Base-64 string: it holds a character outside the Base-64 "
                           "alphabet or misplaced padding.");
    }
    return std::vector<std::uint8_t>(decoded.Bytes.begin(), decoded.Bytes.end());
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
    return Decoded(Ruvadi::Engine::Base64Decode(input, Base64Alphabet::Standard, Base64Padding::Required),
                   "The input is not a valid Base-64 string: its length is not a multiple of 4.");
}

std::string CoreUtil::Base64Encode(const std::vector<std::uint8_t>& bytes)
{
    return Ruvadi::Engine::Base64Encode(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

Result<std::vector<std::uint8_t>> CoreUtil::Base64UrlDecode(std::string_view input)
{
    // Read as the standard decoding of the text with its padding restored and "-" and "_" read as "+" and "/":
    // either alphabet, and the padding may be there or not.
    return Decoded(Ruvadi::Engine::Base64Decode(input, Base64Alphabet::Either, Base64Padding::Optional),
                   "Illegal base64url string.");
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
