# 64-bit ARM (arm64-v8a on a phone): cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/arm64.cmake
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(LOOMTRAIL_TRIPLET aarch64-linux-gnu)
set(LOOMTRAIL_QEMU_NAME qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
