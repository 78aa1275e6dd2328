# Builds for 32-bit x86 (i386) with Debian's g++-12-multilib; the programs run natively on
# an x86-64 kernel. The double arithmetic is SSE2's: x87's keeps excess precision, which
# the build refuses (every run of a seed would give other bytes).
#
#   cmake -S . -B build/same-bytes/i386 -DCMAKE_TOOLCHAIN_FILE=cmake/i386-linux-gnu.cmake
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_CXX_COMPILER g++)
# g++-12-multilib, unlike gcc-multilib (which conflicts with every cross compiler), makes
# no /usr/include/asm: the kernel's asm headers, the same for i386 and x86-64, are taken
# from their x86-64 folder, after every other.
set(CMAKE_CXX_FLAGS_INIT "-m32 -msse2 -mfpmath=sse -idirafter /usr/include/x86_64-linux-gnu")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-m32")
