#pragma once
// The recorder of the point-of-interest submission steps: each IQuorrel call writes its line to the Quorrel area and
// records one member of the approved common wrapper as a COMMON record. No state of its own; any thread.
//
//     QuorrelTelemetryRecorder quorrel(services, logService);
//     quorrel.LogGenericPoiSubmissionTelemetry(IQuorrel::GuiEventId::UNKNOWN);

#include "telemetry/CommonClientTelemetryRecorder.h"
#include "telemetry/IQuorrel.h"

namespace Corvane::Platform::Analytics::Telemetry::Quorrel
{

class QuorrelTelemetryRecorder final : public BaseTelemetryRecorder<ApprovedCommonTelemetryProto>, public IQuorrel
{
public:
    // The neighbours are borrowed, as for every recorder.
    QuorrelTelemetryRecorder(RecorderServices services, const Logging::LogService* logService);

    // The texts joined by single blanks.
    [[nodiscard]] static std::string ConvertToStringForLogging(std::span<const std::string> ids);

    void LogGenericPoiSubmissionTelemetry(GuiEventId eventId) override;
    void LogPoiSubmissionMapPoiSelectedEvent(GuiEventId eventId, std::string_view guid) override;
    void LogPoiSubmissionImageStepTelemetryEvent(GuiEventId eventId, PoiImageType type,
                                                 CameraStepId cameraStepId) override;
    void LogPoiSubmissionPhotoUploadErrorTelemetryEvent(PhotoUploadErrorId errorId, PoiImageType imageType,
                                                        std::string_view error) override;
    void LogPlinthorOnboardingFlowTelemetryEvent(OnboardingEventType eventType) override;
    void LogPoiCategorizationEntryEvent(EntryType entryType, std::int64_t sessionStartTime,
                                        std::string_view langCountryCode) override;
    void LogPoiCategorizationOperationEvent(OperationType operationType, std::int64_t sessionStartTime,
                                            std::span<const std::string> selectedIds,
                                            std::string_view langCountryCode) override;
    void LogPoiCategorizationSelectedEvent(std::int64_t sessionStartTime, std::string_view selectedId,
                                           std::int32_t selectedIndex, bool searchEntered, bool parentSelected,
                                           std::string_view langCountryCode) override;
    void LogPoiCategorizationRemovedEvent(std::int64_t sessionStartTime, std::string_view removedId,
                                          std::span<const std::string> remainingIds,
                                          std::string_view langCountryCode) override;
};

} // namespace Corvane::Platform::Analytics::Telemetry::Quorrel
