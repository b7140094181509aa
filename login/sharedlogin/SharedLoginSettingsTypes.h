#pragma once
// Short names of the shared-login settings file's message and its entries.

#include "protocol/platform/PelvoClientRpc.msg.h"

namespace Corvane::Platform::SharedLogin
{

using SharedLoginSettingsMessage = Internal::Protos::CorvanePublicSharedLoginTokenSettings;
using AppSettings = SharedLoginSettingsMessage::Types::AppSettings;
using TokenProducerSettings = AppSettings::Types::TokenProducerSettings;
using TokenConsumerSettings = AppSettings::Types::TokenConsumerSettings;

} // namespace Corvane::Platform::SharedLogin
