#!/bin/sh
# Writes a gzipped manual page from a program's --help (help2man) and a file of extra sections.
#   make-man-page.sh OUT.gz SECTION NAME VERSION DATE INCLUDE PROGRAM
set -eu
[ $# -eq 7 ] || { echo "usage: $0 OUT.gz SECTION NAME VERSION DATE INCLUDE PROGRAM" >&2; exit 2; }
out=$1 section=$2 name=$3 version=$4 date=$5 include=$6 program=$7
command -v help2man >/dev/null || { echo "help2man is missing (apt-get install help2man)" >&2; exit 1; }
# The release date, not today's: the page stays the same from build to build.
SOURCE_DATE_EPOCH=$(date -u -d "$date" +%s)
export SOURCE_DATE_EPOCH
help2man --no-info --no-discard-stderr --section="$section" --name="$name" \
  --version-string="$version" --include="$include" "$program" >"$out.tmp"
gzip -9n <"$out.tmp" >"$out"
rm -f "$out.tmp"
