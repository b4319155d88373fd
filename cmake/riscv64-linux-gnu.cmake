# 64-bit RISC-V: long double is binary128.
set(SPJ_CROSS_TRIPLET riscv64-linux-gnu)
set(SPJ_CROSS_PROCESSOR riscv64)
set(SPJ_CROSS_QEMU qemu-riscv64-static)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
