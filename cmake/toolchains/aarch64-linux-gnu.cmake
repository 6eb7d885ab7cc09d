# Cross build for 64-bit ARM Linux with Debian's cross compiler and the
# arm64 libraries installed through multiarch; programs the build or the
# suite runs go through qemu's user-mode emulator.
#
#   scripts/setup.sh arm64 build-arm64/sysroot
#   cmake -S . -B build-arm64 -G Ninja \
#         -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/aarch64-linux-gnu.cmake
#
# TOOTH_ARM64_SYSROOT (default: sysroot/ in the build folder) holds the arm64
# packages that cannot be installed beside their amd64 twins (ISA-L).

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(TOOTH_TRIPLET aarch64-linux-gnu)

set(CMAKE_C_COMPILER ${TOOTH_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${TOOTH_TRIPLET}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${TOOTH_TRIPLET})

# Checks of the compiler read this file again in a scratch project of their
# own; the sysroot and pkg-config's folders are the real build folder's.
get_property(tooth_in_try_compile GLOBAL PROPERTY IN_TRY_COMPILE)
if(NOT tooth_in_try_compile)
  if(NOT TOOTH_ARM64_SYSROOT)
    set(TOOTH_ARM64_SYSROOT ${CMAKE_BINARY_DIR}/sysroot)
  endif()
  set(TOOTH_ARM64_SYSROOT ${TOOTH_ARM64_SYSROOT} CACHE PATH "unpacked arm64 packages (scripts/sysroot-arm64.txt)")
  # pkg-config reads only arm64 folders: the sysroot's, then multiarch's.
  set(ENV{PKG_CONFIG_LIBDIR}
      "${TOOTH_ARM64_SYSROOT}/usr/lib/${TOOTH_TRIPLET}/pkgconfig:/usr/lib/${TOOTH_TRIPLET}/pkgconfig:/usr/share/pkgconfig")
  set(ENV{PKG_CONFIG_PATH} "")
endif()
# Libraries and CMake packages are looked for under the sysroot first, then in
# the multiarch folders (CMAKE_LIBRARY_ARCHITECTURE); programs are this
# machine's.
set(CMAKE_FIND_ROOT_PATH ${TOOTH_ARM64_SYSROOT} /usr/${TOOTH_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)

find_program(TOOTH_QEMU qemu-aarch64-static qemu-aarch64 REQUIRED)
# The arm64 dynamic loader and libraries are where multiarch put them (/).
set(CMAKE_CROSSCOMPILING_EMULATOR ${TOOTH_QEMU})
