#pragma once
// The names of the requests that the shared login sends to its Android token store.

namespace Corvane::Platform::SharedLogin::SharedLoginRequestTypes
{

inline constexpr const char* SetLoginToken = "SetLoginToken";
inline constexpr const char* GetLoginToken = "GetLoginToken";
inline constexpr const char* DeleteLoginToken = "DeleteLoginToken";
inline constexpr const char* SaveExternalLoginTokenCopy = "SaveExternalLoginTokenCopy";
inline constexpr const char* GetExternalLoginTokenCopy = "GetExternalLoginTokenCopy";
inline constexpr const char* DeleteExternalLoginTokenCopy = "DeleteExternalLoginTokenCopy";
inline constexpr const char* GetDeviceId = "GetDeviceId";

} // namespace Corvane::Platform::SharedLogin::SharedLoginRequestTypes
