#!/usr/bin/env bash
# Writes the seed corpus of asset archives (corpus/archive): whole archives of
# a few entries, and the usual ways a file on disk goes wrong. Integers are
# little-endian; a directory is 32 + 72 N bytes.
set -euo pipefail
cd "$(dirname "$0")"
mkdir -p corpus/archive
cd corpus/archive

zeros() { head -c "$1" /dev/zero; }
word() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $((($1 >> 8) & 255)))\\x$(printf %02x $((($1 >> 16) & 255)))\\x$(printf %02x $((($1 >> 24) & 255)))"; }
name() { printf '%s' "$1"; zeros $((64 - ${#1})); }
header() { printf 'ravb'; word "$1"; zeros 24; }

# Two entries "a.png" (3 bytes) and "b.png" (5 bytes) after a 176-byte directory.
two_entries() {
    header 2; name a.png; name "${1:-b.png}"
    word 176; word "${2:-179}"; word 3; word "${3:-5}"
    printf 'abcdefgh'
}

printf '' > empty
printf 'ravb' > magic-only
header 0 > no-entries
two_entries > two-entries
two_entries a.png > duplicate-names
two_entries b.png 8 > offset-into-the-directory
two_entries b.png 179 6 > size-past-the-end
two_entries b.png $((0xfffffff0)) > negative-offset
two_entries > cut-inside-the-directory && truncate -s 100 cut-inside-the-directory
{ header 1000; name a.png; } > count-past-the-file
{ header 1; printf '%064d' 7; word 104; word 0; } > name-without-nul
{ printf 'RAVB'; word 0; zeros 24; } > wrong-magic
