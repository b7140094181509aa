/*
 * Compares a rendered surface with a stored PNG, pixel by pixel and channel by channel, and turns
 * the outcome into a gtest result. With the update variable set it writes the surface as the new
 * golden and compares nothing. Otherwise it loads the golden, measures the differences while
 * painting a picture of them, and writes files only on a mismatch.
 */
#include "engine/render/tests/GoldenImage.h"

#include "engine/Texture2D.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace Ruvadi::Engine
{
namespace
{

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path)
{
    // A missing file reads as no bytes, which Matches reports in the same way as a PNG that does
    // not decode.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    // An output stream does not create folders, so they are made first; a new golden or artefact
    // folder needs no setup.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

bool UpdateRequested()
{
    const char* value = std::getenv("RUVADI_UPDATE_GOLDENS");
    // Only the exact value 1 counts: "0", "true" or an empty value leaves the goldens untouched.
    return value != nullptr && std::string(value) == "1";
}

} // namespace

testing::AssertionResult GoldenImage::Matches(const RenderSurface& surface, const std::string& name)
{
    const std::filesystem::path golden = std::filesystem::path(RUVADI_RENDER_GOLDEN_DIR) / (name + ".png");
    const Texture2D actual = surface.ToTexture();
    // This comes before the golden is read, so that a golden that does not exist yet can be
    // created.
    if (UpdateRequested())
    {
        if (!WriteFile(golden, actual.EncodeToPNG()))
            return testing::AssertionFailure() << "could not write " << golden;
        return testing::AssertionSuccess() << "rewrote " << golden;
    }
    Texture2D expected;
    const std::vector<std::uint8_t> bytes = ReadFile(golden);
    if (bytes.empty() || !expected.LoadImage(bytes))
        return testing::AssertionFailure()
               << "no golden image " << golden << " (RUVADI_UPDATE_GOLDENS=1 writes it; see docs/Rendering.md)";

    int worst = 0;
    int differing = 0;
    const bool sameSize = expected.Width() == actual.Width() && expected.Height() == actual.Height();
    Texture2D difference(actual.Width(), actual.Height());
    for (int y = 0; y < actual.Height(); ++y)
        for (int x = 0; x < actual.Width(); ++x)
        {
            const Color32 a = actual.GetPixel(x, y);
            const Color32 e = expected.GetPixel(x, y);
            // The bytes are widened to int before the subtraction, so a darker pixel gives a
            // negative number and not a wrapped one. The largest channel difference decides: (10,
            // 20, 30) against (12, 19, 27) gives 3, which is over the tolerance of 2.
            const int d =
                std::max({std::abs(a.r - e.r), std::abs(a.g - e.g), std::abs(a.b - e.b), std::abs(a.a - e.a)});
            worst = std::max(worst, d);
            differing += d > kTolerance ? 1 : 0;
            // Red where they differ beyond the tolerance, the golden faded to grey elsewhere.
            const auto grey = static_cast<std::uint8_t>((e.r + e.g + e.b) / 12 + 160);
            // The grey lies between 160 for black and 765 / 12 + 160 = 223 for white, so it fits a
            // byte and stays pale enough for the red to stand out.
            difference.SetPixel(x, y, d > kTolerance ? Color32{255, 0, 0, 255} : Color32{grey, grey, grey, 255});
        }
    // The size is tested as well as the count, since images of different sizes could otherwise
    // match wherever they were compared.
    if (sameSize && differing == 0)
        return testing::AssertionSuccess();
    const std::filesystem::path folder(RUVADI_RENDER_ARTEFACT_DIR);
    const std::filesystem::path actualFile = folder / (name + ".actual.png");
    const std::filesystem::path differenceFile = folder / (name + ".difference.png");
    (void)WriteFile(actualFile, actual.EncodeToPNG());
    (void)WriteFile(differenceFile, difference.EncodeToPNG());
    auto failure = testing::AssertionFailure();
    if (!sameSize)
        failure << name << ": " << actual.Width() << "x" << actual.Height() << " against a golden of "
                << expected.Width() << "x" << expected.Height();
    else
        failure << name << ": " << differing << " pixels differ by more than " << kTolerance << " (worst " << worst
                << ")";
    return failure << "; actual " << actualFile << ", difference " << differenceFile;
}

} // namespace Ruvadi::Engine
