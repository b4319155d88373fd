# 64-bit POWER, little-endian: long double is IBM double-double, or binary128
# with -mabi=ieeelongdouble.
set(SPJ_CROSS_TRIPLET powerpc64le-linux-gnu)
set(SPJ_CROSS_PROCESSOR ppc64le)
set(SPJ_CROSS_QEMU qemu-ppc64le-static)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
