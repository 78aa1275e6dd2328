# Cross-compiles for 64-bit Arm Linux with Debian's g++-aarch64-linux-gnu; the programs
# then run on this machine under qemu-user (qemu-aarch64 -L /usr/aarch64-linux-gnu).
#
#   cmake -S . -B build/same-bytes/aarch64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake
set(cross_triplet aarch64-linux-gnu)
set(cross_processor aarch64)
set(cross_qemu qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/debian_cross.cmake)
