#!/bin/sh
# Fails when man finds anything to warn about in the manual page given; exits 77 (a skip to
# ctest) when man is not installed, and says so.
if ! command -v man >/dev/null 2>&1; then
  echo "man is absent: the manual page is not checked"
  exit 77
fi
warnings=$(man --warnings -l "$1" 2>&1 >/dev/null)
if [ -n "$warnings" ]; then
  echo "$warnings"
  exit 1
fi
