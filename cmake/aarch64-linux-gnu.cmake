# 64-bit Arm: long double is binary128.
set(SPJ_CROSS_TRIPLET aarch64-linux-gnu)
set(SPJ_CROSS_PROCESSOR aarch64)
set(SPJ_CROSS_QEMU qemu-aarch64-static)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
