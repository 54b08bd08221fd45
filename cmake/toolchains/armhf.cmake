# 32-bit ARM, hard float (armeabi-v7a on a phone): cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/armhf.cmake
set(CMAKE_SYSTEM_PROCESSOR arm)
set(LOOMTRAIL_TRIPLET arm-linux-gnueabihf)
set(LOOMTRAIL_QEMU_NAME qemu-arm)
# g++ notes that passing some STL iterators changed in GCC 7.1; the whole
# program is built by one compiler, so the note is only noise.
set(CMAKE_CXX_FLAGS_INIT -Wno-psabi)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
