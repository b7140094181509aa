list(APPEND RUVADI_PROTO_FILES
    login/AuthTokens.proto
    login/CorvaneSharedLoginToken.proto
    login/CvxAuthService.proto)
