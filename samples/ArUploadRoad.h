#pragma once
// The AR upload road (--ar-upload FILE [--chunks N], no login): the fake object store signs a chunked upload of the
// file, a BackendTopology, an UnlimitedRate and a session of the chunked upload service send it through our
// stand-in of the native upload library, one Process a frame until the session has finished; then the composed
// object is read back and compared with the file. Prints, in order:
//
//     ar upload: chunk I -> STATUS "MESSAGE"          (each chunk response)
//     ar upload: finished true|false
//     ar upload: object BUCKET/PATH, B bytes, equal to the file: yes|no
//     ar upload: holds outstanding 0
//
// --scenario ar-reject has the store reject chunk 1 once. Exits 0 when the upload finished true and the object
// equals the file. Main thread.

#include "app/common/AppOptions.h"

namespace Ruvadi::App
{

struct SampleServers;

class ArUploadRoad
{
public:
    // The bucket and the folder of the target object that the road asks the store to sign for.
    static constexpr const char* kBucket = "captures";
    static constexpr const char* kTargetFolder = "/ar/";
    // The most frames the upload may take (each chunk is one frame, a rejection one more, and the compose one).
    static constexpr int kMaxFrames = 4 * AppOptions::kMaxArUploadChunks + 16;

    [[nodiscard]] static int Run(const AppOptions& options, const SampleServers& servers);
};

} // namespace Ruvadi::App
