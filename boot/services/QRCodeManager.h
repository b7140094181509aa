#pragma once
// The system "qr_code_manager" (IQRCodeManager), up at once and without dependencies. Codes are written at the
// highest error correction (H) with no quiet zone, the modules scaled to fill the 256 x 256 picture; frames are
// read as grey, in any rotation, then once more inverted (light modules on a dark screen). The writer is made on the
// first code, the reader on the first frame, on the thread that reads it. Main thread apart from
// ProcessQRCodeImage (see IQRCodeManager).

#include "boot/services/IQRCodeManager.h"
#include "core/ISystem.h"
#include "core/RepeatCall.h"

#include <cstddef>
#include <memory>
#include <mutex>

namespace Ruvadi::Boot::Services
{

class QRCodeManager final : public IQRCodeManager, public Core::ISystem
{
public:
    static constexpr const char* kSystemName = "qr_code_manager";
    static constexpr int kSide = 256; // pixels of a generated code, both ways
    // The longest text a code holds: bytes in 8-bit mode of the largest version (40) at error correction H.
    static constexpr std::size_t kMaxTextBytes = 1273;
    static constexpr const char* kTextureNamePrefix = "QRCodeManager_GenerateQRCode_";

    // The error-correction levels of a code, lowest to highest.
    enum class CorrectionLevel
    {
        L,
        M,
        Q,
        H,
    };

    QRCodeManager();
    ~QRCodeManager() override;
    QRCodeManager(const QRCodeManager&) = delete;
    QRCodeManager& operator=(const QRCodeManager&) = delete;
    // Boot method: installs the manager under IQRCodeManager.
    static void Create();

    [[nodiscard]] std::unique_ptr<Engine::Texture2D> GenerateQRCode(std::string_view textToEncode) override;
    [[nodiscard]] std::optional<std::string> ProcessQRCodeImage(std::span<const Engine::Color32> imageData,
                                                                std::int32_t imageWidth,
                                                                std::int32_t imageHeight) override;

    Core::RepeatCall Startup(float /*deltaTime*/) override { return Core::RepeatCall::Done; }
    Core::RepeatCall Shutdown(float /*deltaTime*/) override { return Core::RepeatCall::Done; }
    void AfterStartup() override {}
    void BeforeShutdown() override {}

private:
    class Writer;
    class Reader;

    const CorrectionLevel m_correctionLevel = CorrectionLevel::H;
    std::unique_ptr<Writer> m_barcodeWriter; // main thread
    // Made and used on the scan thread; the lock keeps a second caller out should one come anyway.
    std::mutex m_readerLock;
    std::unique_ptr<Reader> m_barcodeReader;
};

} // namespace Ruvadi::Boot::Services
