#!/usr/bin/env bash
# Each program named needs libc alone: readelf lists no other shared library it loads
# (libm, libgcc_s, libstdc++ each cost every run's start).
#
#   bash tests/libc_alone.sh PROGRAM...
set -u
status=0
for program in "$@"; do
  needed=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | tr '\n' ' ')
  if [ "$needed" != "libc.so.6 " ]; then
    echo "FAIL: $(basename "$program") loads ${needed% }, not libc.so.6 alone"
    status=1
  fi
done
exit $status
