#!/usr/bin/env bash
# Each program named needs libc alone: readelf lists no other shared library it loads
# (libm, libgcc_s, libstdc++ each cost every run's start). Each static library named
# (NAME.a) takes nothing but libc from outside: every symbol its objects use and do not
# define is libc's or that of a library named before it, so that no program linking it
# can come to need another library, whichever of its objects the program pulls in.
#
#   bash tests/libc_alone.sh PROGRAM_OR_LIBRARY...
set -u
status=0
libc_symbols=""
earlier_symbols=""
for file in "$@"; do
  case "$file" in
    *.a)
      if [ -z "$libc_symbols" ]; then
        libc_symbols=$(nm -D --defined-only "$(${CXX:-c++} -print-file-name=libc.so.6)" |
          awk '{ sub(/@.*/, "", $3); print $3 }' | sort -u)
      fi
      outside=$(comm -23 <(nm -u "$file" | awk 'NF == 2 { print $2 }' | sort -u) \
        <(nm --defined-only "$file" | awk 'NF == 3 { print $3 }' | sort -u))
      foreign=$(comm -23 <(echo "$outside") <(echo "$libc_symbols") |
        comm -23 - <(echo "$earlier_symbols") | grep . | tr '\n' ' ')
      if [ -n "$foreign" ]; then
        echo "FAIL: $(basename "$file") uses what libc does not give: ${foreign% }"
        status=1
      fi
      earlier_symbols=$(sort -u <(echo "$earlier_symbols") \
        <(nm --defined-only "$file" | awk 'NF == 3 { print $3 }'))
      ;;
    *)
      needed=$(readelf -d "$file" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | tr '\n' ' ')
      if [ "$needed" != "libc.so.6 " ]; then
        echo "FAIL: $(basename "$file") loads ${needed% }, not libc.so.6 alone"
        status=1
      fi
      ;;
  esac
done
exit $status
