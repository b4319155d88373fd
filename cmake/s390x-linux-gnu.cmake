# IBM Z: big-endian, long double is binary128.
set(SPJ_CROSS_TRIPLET s390x-linux-gnu)
set(SPJ_CROSS_PROCESSOR s390x)
set(SPJ_CROSS_QEMU qemu-s390x-static)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
