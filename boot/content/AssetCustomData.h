#pragma once
// The JSON record of custom data attached to an imported asset: its source file, placement at import, labels of
// animation events, clip start poses and version numbers. Members at their defaults are left out of the text.
// A plain value; any thread.
//
//     AssetCustomData data;
//     if (data.FromText(asset.UserData)) Use(data.AnimEvLabels);

#include "engine/Vector3.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Boot::Content
{

struct AnimEventLabels
{
    std::int32_t frame = 0;
    std::vector<std::string> labelStrings;

    // Same frame, and every label of each is in the other (order and repetitions do not matter).
    [[nodiscard]] static bool IsEqual(const AnimEventLabels& a, const AnimEventLabels& b);
};

struct ClipStart
{
    std::string clipName;
    Engine::Vector3 position;
    Engine::Vector3 rotation;

    // Same name, and positions and rotations each within a squared distance of 0.000001.
    [[nodiscard]] static bool IsEqual(const ClipStart& a, const ClipStart& b);
};

struct AssetCustomData
{
    std::string SourceFile;
    Engine::Vector3 OrigPosition;
    Engine::Vector3 OrigRotation;
    bool IsCameraAnimation = false;
    std::uint32_t CharacterVersion = 0;
    std::vector<std::string> ImportedLabels;
    std::vector<AnimEventLabels> AnimEvLabels;
    std::vector<ClipStart> ClipStarts;
    std::uint32_t AnimationVersion = 0;
    bool PaintCharacterLeft = false;

    // Fills this record from JSON text; false for empty text or any reading error (members read before the error
    // keep their new values). Members the record does not have are ignored; default and null values are skipped.
    [[nodiscard]] bool FromText(std::string_view text);
    // Compact JSON without the members at their defaults; "" on any error.
    [[nodiscard]] std::string ToText() const;
};

} // namespace Ruvadi::Boot::Content
