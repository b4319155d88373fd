# 32-bit x86: double arithmetic may keep x87 excess precision and long double
# is the x87 extended format. The static binary also runs natively on x86-64.
set(SPJ_CROSS_TRIPLET i686-linux-gnu)
set(SPJ_CROSS_PROCESSOR i686)
set(SPJ_CROSS_QEMU qemu-i386-static)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
