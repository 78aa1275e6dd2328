# Cross-compiles for 32-bit Arm Linux with hard float (Raspberry Pi OS's 32-bit machines)
# with Debian's g++-arm-linux-gnueabihf; the programs then run on this machine under
# qemu-user (qemu-arm -L /usr/arm-linux-gnueabihf).
#
#   cmake -S . -B build/same-bytes/armhf -DCMAKE_TOOLCHAIN_FILE=cmake/arm-linux-gnueabihf.cmake
set(cross_triplet arm-linux-gnueabihf)
set(cross_processor arm)
set(cross_qemu qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/debian_cross.cmake)
