# The contact import's readers of contact data through its channel to the Android object: the replies' records, the
# contact names the request service keeps, and the fake Android object's reader of the channel's requests.
ruvadi_add_fuzzer(contacts_native_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/ContactsNativeFuzz.cpp
                  LIBS ruvadi_contacts_import ruvadi_platform ruvadi_engine
                  DECODERS contacts/import/AndroidAbiManager.cpp
                           contacts/import/AndroidRequestService.cpp
                           contacts/import/ProxyMessagePasser.cpp
                           engine/FakeAddressBookManagedApi.cpp)
