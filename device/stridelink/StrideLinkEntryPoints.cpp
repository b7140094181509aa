#include "device/stridelink/StrideLinkEntryPoints.h"

#include "device/stridelink/SlLog.h"

namespace Corvane::Platform::StrideLink
{

void LogUnresolvedEntryPoint(const char* name, const std::string& library)
{
    SlLog::Error("Native entry point {0} of {1} could not be resolved; its calls answer failure", name, library);
}

} // namespace Corvane::Platform::StrideLink
