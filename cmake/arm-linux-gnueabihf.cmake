# 32-bit Arm, hard float: long double is binary64.
set(SPJ_CROSS_TRIPLET arm-linux-gnueabihf)
set(SPJ_CROSS_PROCESSOR arm)
set(SPJ_CROSS_QEMU qemu-arm-static)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
