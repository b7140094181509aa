/*
 * Encrypts and decrypts text with AES-CBC through OpenSSL. The EncryptText and DecryptText
 * overloads choose a key and IV and pass them to the local Encrypt and Decrypt, which put the
 * Base64 step around TransformBytes. TransformBytes checks the lengths first and then takes an
 * OpenSSL context through init, update and final, in that order. Each call makes its own context,
 * so calls share no changing state.
 */
#include "login/auth/TextEncryption.h"

#include "core/Utf8.h"
#include "login/auth/CoreUtil.h"
#include "login/auth/TextEncryptionSettings.h"

#include <openssl/evp.h>

#include <cstdint>
#include <memory>

namespace Corvane::Platform::Auth
{
namespace
{

using Ruvadi::Core::ErrorCode;
using Ruvadi::Core::Result;

// The AES block size, which is also the IV length in CBC mode and the most that padding can add.
constexpr std::size_t kBlockBytes = 16;

// Lets a unique_ptr free the context on every return path, the failing ones included.
struct CipherContextDeleter
{
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

// The key length alone picks the AES variant. Null makes TransformBytes refuse the key before
// OpenSSL sees it, which matters because OpenSSL gets a bare pointer without a length.
const EVP_CIPHER* CipherForKey(std::size_t keyBytes)
{
    switch (keyBytes)
    {
    case 16:
        return EVP_aes_128_cbc();
    case 24:
        return EVP_aes_192_cbc();
    case 32:
        return EVP_aes_256_cbc();
    default:
        return nullptr;
    }
}

// A view, not a copy: the bytes are valid only as long as the text behind them.
std::span<const std::uint8_t> Utf8Bytes(std::string_view text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

Result<std::string> Encrypt(std::string_view input, std::span<const std::uint8_t> key,
                            std::span<const std::uint8_t> vector)
{
    auto bytes = TextEncryption::TransformBytes(Utf8Bytes(input), {TextEncryption::Direction::Encrypt, key, vector});
    if (!bytes)
    {
        return bytes.Error();
    }
    return CoreUtil::Base64Encode(*bytes);
}

Result<std::string> Decrypt(std::string_view input, std::span<const std::uint8_t> key,
                            std::span<const std::uint8_t> vector)
{
    // Base64 comes off first, since the cipher works on raw bytes; a text that does not decode
    // returns the decoder's error and never reaches the cipher.
    auto cipherText = CoreUtil::Base64Decode(input);
    if (!cipherText)
    {
        return cipherText.Error();
    }
    auto bytes = TextEncryption::TransformBytes(*cipherText, {TextEncryption::Direction::Decrypt, key, vector});
    if (!bytes)
    {
        return bytes.Error();
    }
    // Text that decrypts to bytes that are not UTF-8 reads with replacement characters, as any decoded text does.
    return Ruvadi::Core::SanitizeUtf8(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

} // namespace

std::string TextEncryption::EncryptText(std::string_view input)
{
    // The build's key and IV have the lengths the cipher needs (the configure step checks them), so this cannot fail.
    auto text = Encrypt(input, TextEncryptionSettings::kKey, TextEncryptionSettings::kIv);
    // Even an empty input encrypts to one block of padding, so an empty result never stands for
    // real cipher text.
    return text ? std::move(*text) : std::string();
}

Result<std::string> TextEncryption::DecryptText(std::string_view input)
{
    return Decrypt(input, TextEncryptionSettings::kKey, TextEncryptionSettings::kIv);
}

Result<std::string> TextEncryption::EncryptText(std::string_view input, std::span<const std::uint8_t> key,
                                                std::span<const std::uint8_t> vector)
{
    return Encrypt(input, key, vector);
}

Result<std::string> TextEncryption::DecryptText(std::string_view input, std::span<const std::uint8_t> key,
                                                std::span<const std::uint8_t> vector)
{
    return Decrypt(input, key, vector);
}

Result<std::string> TextEncryption::EncryptText(std::string_view input, std::string_view key, std::string_view vector)
{
    // Lengths count in bytes, not characters: a key of 16 characters, one of them two bytes long
    // in UTF-8, has 17 bytes and is refused.
    return Encrypt(input, Utf8Bytes(key), Utf8Bytes(vector));
}

Result<std::string> TextEncryption::DecryptText(std::string_view input, std::string_view key, std::string_view vector)
{
    return Decrypt(input, Utf8Bytes(key), Utf8Bytes(vector));
}

Result<std::vector<std::uint8_t>> TextEncryption::TransformBytes(std::span<const std::uint8_t> input,
                                                                 const Transform& transform)
{
    using Bytes = Result<std::vector<std::uint8_t>>;
    const EVP_CIPHER* cipher = CipherForKey(transform.Key.size());
    if (cipher == nullptr)
    {
        return Bytes::Fail(ErrorCode::InvalidInput, "Specified key is not a valid size for this algorithm.");
    }
    // OpenSSL reads a full block from the IV pointer, so a shorter span would be read past its
    // end.
    if (transform.Vector.size() != kBlockBytes)
    {
        return Bytes::Fail(ErrorCode::InvalidInput,
                           "Specified initialization vector (IV) does not match the block size for this algorithm.");
    }
    const bool encrypt = transform.Mode == Direction::Encrypt;
    // Only decryption needs whole blocks, as encryption pads its input. Empty cipher text passes
    // here, since 0 % 16 is 0, and is refused by the final step, which finds no padding block.
    if (!encrypt && input.size() % kBlockBytes != 0)
    {
        return Bytes::Fail(ErrorCode::Corrupt, "The input data is not a complete block.");
    }
    // OpenSSL counts in int; texts of preferences are far below that, anything near it is refused.
    if (input.size() > static_cast<std::size_t>(INT32_MAX) - kBlockBytes)
    {
        return Bytes::Fail(ErrorCode::InvalidInput, "The input is too large to transform.");
    }

    const std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter> context(EVP_CIPHER_CTX_new());
    if (!context || EVP_CipherInit_ex(context.get(), cipher, nullptr, transform.Key.data(), transform.Vector.data(),
                                      encrypt ? 1 : 0) != 1)
    {
        return Bytes::Fail(ErrorCode::Internal, "The cipher could not be set up.");
    }
    // Leaves room for one more block, because padding adds 1 to 16 bytes: 20 bytes of input
    // encrypt to 32, and 32 bytes to 48.
    std::vector<std::uint8_t> output(input.size() + kBlockBytes);
    int written = 0;
    if (EVP_CipherUpdate(context.get(), output.data(), &written, input.data(), static_cast<int>(input.size())) != 1)
    {
        return Bytes::Fail(ErrorCode::Internal, "The cipher failed on the input.");
    }
    int finalWritten = 0;
    // Appends after what the update wrote: encrypting 20 bytes, the update gives 16 and this step
    // the last 16. When decrypting, the last block is held back until here, where its padding is
    // checked and removed.
    if (EVP_CipherFinal_ex(context.get(), output.data() + written, &finalWritten) != 1)
    {
        return Bytes::Fail(ErrorCode::Corrupt, "Padding is invalid and cannot be removed.");
    }
    // Cuts off the spare room: decrypting 32 bytes that hold a text of 20 keeps 16 + 4.
    output.resize(static_cast<std::size_t>(written) + static_cast<std::size_t>(finalWritten));
    return output;
}

} // namespace Corvane::Platform::Auth
