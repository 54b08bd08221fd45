# Shared part of the Debian cross toolchains: the caller sets LOOMTRAIL_TRIPLET
# and CMAKE_SYSTEM_PROCESSOR. Compilers come from crossbuild-essential-<arch>,
# libraries from the multiarch :<arch> packages (headers shared under
# /usr/include, libraries under /usr/lib/<triplet>).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${LOOMTRAIL_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${LOOMTRAIL_TRIPLET}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${LOOMTRAIL_TRIPLET})

# pkg-config must see the foreign architecture's .pc files only.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${LOOMTRAIL_TRIPLET}/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# Programs built here run under qemu-user; the multiarch libc's loader and
# libraries live in the host's own root, so no sysroot prefix is needed.
find_program(LOOMTRAIL_QEMU ${LOOMTRAIL_QEMU_NAME} REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${LOOMTRAIL_QEMU})

# The JDK's JNI headers are the host's: jni_md.h sizes jlong from _LP64, so
# they serve every processor.
