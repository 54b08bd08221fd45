# 32-bit ARM, hard float (armeabi-v7a on a phone): cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/armhf.cmake
set(CMAKE_SYSTEM_PROCESSOR arm)
set(LOOMTRAIL_TRIPLET arm-linux-gnueabihf)
set(LOOMTRAIL_QEMU_NAME qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
