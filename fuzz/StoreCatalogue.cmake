# Store catalogue
ruvadi_add_fuzzer(fuzz_store_catalogue SOURCES ${CMAKE_CURRENT_LIST_DIR}/StoreCatalogueFuzz.cpp
                  LIBS ruvadi_economy_storelibrary
                  DECODERS economy/storelibrary/ServerStoreInfoProvider.cpp economy/storelibrary/RefreshHandler.cpp
                           economy/storelibrary/StoreInfo.cpp economy/storelibrary/IapStoreItem.cpp
                           protocol/platform/InAppPurchases.proto)
