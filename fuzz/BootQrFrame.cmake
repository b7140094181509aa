ruvadi_add_fuzzer(boot_qr_frame_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/BootQrFrameFuzz.cpp LIBS ruvadi_boot
                  DECODERS boot/services/QRCodeManager.cpp)
