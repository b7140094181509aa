# Social schemas
list(APPEND RUVADI_PROTO_FILES
    social/GameChatActions.proto
    social/GameSocialActions.proto
    social/ModerationCommon.proto
    social/PlayerReputation.proto
    social/Social.proto
    social/SocialActions.proto
    social/SocialClientFeatures.proto
    social/SocialNotificationClient.proto
    social/SocialV2.proto)
