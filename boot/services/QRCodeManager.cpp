#include "boot/services/QRCodeManager.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/SystemHelper.h"
#include "engine/Texture2D.h"

#include <cerrno>
#include <cstddef>
#include <limits>
#include <qrencode.h>
#include <utility>
#include <vector>
#include <zbar.h>

namespace Ruvadi::Boot::Services
{
namespace
{

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("qr.qr_code_manager", Core::LogLevel::Error);
    return s_log;
}

QRecLevel ToLibraryLevel(QRCodeManager::CorrectionLevel level)
{
    switch (level)
    {
    case QRCodeManager::CorrectionLevel::L:
        return QR_ECLEVEL_L;
    case QRCodeManager::CorrectionLevel::M:
        return QR_ECLEVEL_M;
    case QRCodeManager::CorrectionLevel::Q:
        return QR_ECLEVEL_Q;
    case QRCodeManager::CorrectionLevel::H:
        break;
    }
    return QR_ECLEVEL_H;
}

// Luma of an sRGB pixel in 0..255 (weights 77, 150, 29 out of 256).
std::uint8_t Grey(Engine::Color32 pixel)
{
    return static_cast<std::uint8_t>((77u * pixel.r + 150u * pixel.g + 29u * pixel.b) >> 8);
}

} // namespace

// Renders a text's code into kSide x kSide pixels: dark modules black, light ones white, all opaque.
class QRCodeManager::Writer
{
public:
    explicit Writer(QRecLevel level) : m_level(level) {}

    [[nodiscard]] std::optional<std::vector<Engine::Color32>> Render(std::string_view text) const
    {
        if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
            return std::nullopt;
        // Every byte as it stands (8-bit mode), so any UTF-8 text and even a NUL come back unchanged.
        errno = 0;
        const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
            QRcode_encodeData(static_cast<int>(text.size()), reinterpret_cast<const unsigned char*>(text.data()), 0,
                              m_level),
            &QRcode_free);
        if (!code)
        {
            Log().Warning("no QR code for a text of {0} bytes: {1}", text.size(),
                          errno == ERANGE ? "more than a code holds" : "the encoder refused it");
            return std::nullopt;
        }
        const int modules = code->width;
        constexpr Engine::Color32 kDark{0, 0, 0, 255};
        constexpr Engine::Color32 kLight{255, 255, 255, 255};
        std::vector<Engine::Color32> pixels(static_cast<std::size_t>(kSide) * kSide);
        // No quiet zone: module m covers the pixels whose scaled position m * kSide / modules falls in it, so the
        // modules fill the picture edge to edge (some a pixel wider than others).
        for (int y = 0; y < kSide; ++y)
        {
            const int row = y * modules / kSide;
            for (int x = 0; x < kSide; ++x)
            {
                const int column = x * modules / kSide;
                const bool dark = (code->data[row * modules + column] & 1u) != 0;
                pixels[static_cast<std::size_t>(y) * kSide + static_cast<std::size_t>(x)] = dark ? kDark : kLight;
            }
        }
        return pixels;
    }

private:
    QRecLevel m_level;
};

// The decoder: QR codes only, their bytes as they are (no guessing of a character set).
class QRCodeManager::Reader
{
public:
    Reader() : m_scanner(zbar::zbar_image_scanner_create())
    {
        zbar::zbar_image_scanner_set_config(m_scanner, zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
        zbar::zbar_image_scanner_set_config(m_scanner, zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_ENABLE, 1);
        zbar::zbar_image_scanner_set_config(m_scanner, zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_BINARY, 1);
    }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;
    ~Reader() { zbar::zbar_image_scanner_destroy(m_scanner); }

    // The first code in a grey frame of width x height bytes; the finder patterns give any rotation.
    [[nodiscard]] std::optional<std::string> Decode(const std::vector<std::uint8_t>& grey, int width, int height)
    {
        zbar::zbar_image_t* image = zbar::zbar_image_create();
        zbar::zbar_image_set_format(image, zbar_fourcc('Y', '8', '0', '0'));
        zbar::zbar_image_set_size(image, static_cast<unsigned>(width), static_cast<unsigned>(height));
        zbar::zbar_image_set_data(image, grey.data(), static_cast<unsigned long>(grey.size()), nullptr);
        std::optional<std::string> text;
        if (zbar::zbar_scan_image(m_scanner, image) > 0)
        {
            for (const zbar::zbar_symbol_t* symbol = zbar::zbar_image_first_symbol(image); symbol != nullptr;
                 symbol = zbar::zbar_symbol_next(symbol))
            {
                if (zbar::zbar_symbol_get_type(symbol) != zbar::ZBAR_QRCODE)
                    continue;
                text.emplace(zbar::zbar_symbol_get_data(symbol), zbar::zbar_symbol_get_data_length(symbol));
                break;
            }
        }
        zbar::zbar_image_destroy(image);
        return text;
    }

private:
    zbar::zbar_image_scanner_t* m_scanner;
};

QRCodeManager::QRCodeManager()
{
    Log().Trace("Initializing QR Code Manager");
    Core::SystemHelper::Register(*this, kSystemName);
}

QRCodeManager::~QRCodeManager() = default;

void QRCodeManager::Create()
{
    Core::Singleton<IQRCodeManager>::Set(std::make_shared<QRCodeManager>());
}

std::unique_ptr<Engine::Texture2D> QRCodeManager::GenerateQRCode(std::string_view textToEncode)
{
    if (!m_barcodeWriter)
        m_barcodeWriter = std::make_unique<Writer>(ToLibraryLevel(m_correctionLevel));
    auto pixels = m_barcodeWriter->Render(textToEncode);
    if (!pixels)
        return nullptr;
    auto texture = std::make_unique<Engine::Texture2D>(kSide, kSide, Engine::TextureFormat::RGBA32, false);
    texture->SetName(kTextureNamePrefix + std::string(textToEncode));
    (void)texture->SetPixels32(kSide, kSide, std::move(*pixels));
    texture->Apply();
    return texture;
}

std::optional<std::string> QRCodeManager::ProcessQRCodeImage(std::span<const Engine::Color32> imageData,
                                                             std::int32_t imageWidth, std::int32_t imageHeight)
{
    if (imageData.empty() || imageWidth <= 0 || imageHeight <= 0)
        return std::nullopt;
    // In 64 bits: two 32-bit sides cannot overflow their product there.
    const auto count = static_cast<std::uint64_t>(imageWidth) * static_cast<std::uint64_t>(imageHeight);
    if (count > imageData.size())
    {
        Log().Warning("a frame of {0} x {1} pixels came with only {2}", imageWidth, imageHeight, imageData.size());
        return std::nullopt;
    }
    std::vector<std::uint8_t> grey(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < grey.size(); ++i)
        grey[i] = Grey(imageData[i]);

    const std::lock_guard lock(m_readerLock);
    if (!m_barcodeReader)
        m_barcodeReader = std::make_unique<Reader>();
    if (auto text = m_barcodeReader->Decode(grey, imageWidth, imageHeight))
        return text;
    // Light modules on a dark background: the same frame with its brightness turned over.
    for (auto& value : grey)
        value = static_cast<std::uint8_t>(255 - value);
    return m_barcodeReader->Decode(grey, imageWidth, imageHeight);
}

} // namespace Ruvadi::Boot::Services
