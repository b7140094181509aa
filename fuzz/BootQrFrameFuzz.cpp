// Feeds arbitrary frames to the QR reader: the first 8 bytes are the width and the height as the camera would give
// them (any sign, any size), the rest the RGBA pixels. A frame whose size claims more pixels than it has answers
// none without reading past them; a frame that reads gives a text no longer than the frame. The scan itself runs in
// the system's zbar, built without the fuzzer's coverage: the fuzzer is steered, and scripts/fuzz-coverage counts,
// by the client's side of the reader only.
//
// Edges (scripts/fuzz-coverage --functions, 60 s corpus): the reader ProcessQRCodeImage 24/54 and Reader::Decode
// 5/14; the rest of the file is the QR writer (GenerateQRCode, Writer::Render) and the manager's life cycle (32/163
// in all). A function whose every line runs shows well under all its edges: UBSan's checks each add a branch to a
// handler.

#include "boot/services/QRCodeManager.h"
#include "boot/tests/BootTestServices.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Ruvadi;
    // One reader for the whole run, as the scanner keeps one; registered with a system manager that records it.
    static Boot::Testing::RecordingSystemManager systems;
    static auto swap = Core::Singleton<Core::ISystemManager>::Temp(systems);
    static Boot::Services::QRCodeManager qr;
    if (size < 8)
        return 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::memcpy(&width, data, 4);
    std::memcpy(&height, data + 4, 4);
    std::vector<Engine::Color32> pixels((size - 8) / 4);
    if (!pixels.empty())
        std::memcpy(pixels.data(), data + 8, pixels.size() * 4);
    const auto text = qr.ProcessQRCodeImage(pixels, width, height);
    const bool fits = width > 0 && height > 0 &&
                      static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) <= pixels.size();
    if (text && (!fits || text->size() > size))
        std::abort();
    return 0;
}
