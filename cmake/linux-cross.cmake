# Shared part of the cross builds for Linux with Debian's g++-<triplet>: the
# including file sets SPJ_CROSS_TRIPLET, SPJ_CROSS_PROCESSOR and SPJ_CROSS_QEMU.
# The static binaries run on x86-64 under qemu-user-static.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${SPJ_CROSS_PROCESSOR})
set(CMAKE_CXX_COMPILER ${SPJ_CROSS_TRIPLET}-g++)
set(CMAKE_CROSSCOMPILING_EMULATOR ${SPJ_CROSS_QEMU})
set(CMAKE_FIND_ROOT_PATH /usr/${SPJ_CROSS_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
