/*
 * Pure interface: a host reaches it by reference through IClientTelemetryService::Quorrel() and
 * reports with plain values. It keeps no session or step, so whatever ties calls together has to
 * come in with each of them: the four categorization calls take the session start time as an
 * argument. The event kinds are enums nested in the protocol messages, so a change to those
 * messages reaches every caller and implementation.
 */
#pragma once
// The steps of a point-of-interest submission flow that a host reports: screens, photo upload errors, the review
// site's onboarding and the choice of categories. Each call records one approved common event. Any thread.

#include "protocol/telemetry/CommonTelemetryQuorrelPoiSubmission.msg.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Corvane::Platform::Analytics::Telemetry::Quorrel
{

// The aliases let hosts name the nested protocol enums briefly; PoiImageType has none because it
// is not nested in a message.
class IQuorrel
{
public:
    using GuiEventId = PoiSubmissionTelemetry::Types::PoiSubmissionGuiEventId;
    using CameraStepId = PoiSubmissionTelemetry::Types::PoiCameraStepIds;
    using PhotoUploadErrorId = PoiSubmissionPhotoUploadErrorTelemetry::Types::PoiSubmissionPhotoUploadErrorIds;
    using OnboardingEventType = PlinthorOnboardingFlowTelemetry::Types::EventType;
    using EntryType = PoiCategorizationEntryTelemetry::Types::EntryType;
    using OperationType = PoiCategorizationOperationTelemetry::Types::OperationType;

    virtual ~IQuorrel() = default;
    virtual void LogGenericPoiSubmissionTelemetry(GuiEventId eventId) = 0;
    // Text arguments here and below are borrowed views: the caller keeps the characters alive
    // until the call returns.
    virtual void LogPoiSubmissionMapPoiSelectedEvent(GuiEventId eventId, std::string_view guid) = 0;
    virtual void LogPoiSubmissionImageStepTelemetryEvent(GuiEventId eventId, PoiImageType type,
                                                         CameraStepId cameraStepId) = 0;
    virtual void LogPoiSubmissionPhotoUploadErrorTelemetryEvent(PhotoUploadErrorId errorId, PoiImageType imageType,
                                                                std::string_view error) = 0;
    virtual void LogPlinthorOnboardingFlowTelemetryEvent(OnboardingEventType eventType) = 0;
    virtual void LogPoiCategorizationEntryEvent(EntryType entryType, std::int64_t sessionStartTime,
                                                std::string_view langCountryCode) = 0;
    // The span borrows the caller's strings in the same way, and may be empty.
    virtual void LogPoiCategorizationOperationEvent(OperationType operationType, std::int64_t sessionStartTime,
                                                    std::span<const std::string> selectedIds,
                                                    std::string_view langCountryCode) = 0;
    // Mind the argument order: selectedIndex, searchEntered and parentSelected convert into one
    // another implicitly, so a swapped pair still compiles.
    virtual void LogPoiCategorizationSelectedEvent(std::int64_t sessionStartTime, std::string_view selectedId,
                                                   std::int32_t selectedIndex, bool searchEntered, bool parentSelected,
                                                   std::string_view langCountryCode) = 0;
    virtual void LogPoiCategorizationRemovedEvent(std::int64_t sessionStartTime, std::string_view removedId,
                                                  std::span<const std::string> remainingIds,
                                                  std::string_view langCountryCode) = 0;
};

} // namespace Corvane::Platform::Analytics::Telemetry::Quorrel
