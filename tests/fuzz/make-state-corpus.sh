#!/usr/bin/env bash
# Writes the seed corpus of saved states (corpus/state): the layouts a host may
# hand back, and the usual ways stored data goes wrong. Floats are little-endian.
set -euo pipefail
cd "$(dirname "$0")/corpus/state"

current='\x04\x00\x01\x00'
zero='\x00\x00\x00\x00' one='\x00\x00\x80\x3f' half='\x00\x00\x00\x3f' quarter='\x00\x00\x80\x3e'
threeQuarters='\x00\x00\x40\x3f' third='\xab\xaa\xaa\x3e' nineTenths='\x66\x66\x66\x3f' eighth='\x00\x00\x00\x3e'
nan='\x00\x00\xc0\x7f' inf='\x00\x00\x80\x7f' minusInf='\x00\x00\x80\xff'
oneAndHalf='\x00\x00\xc0\x3f' minusQuarter='\x00\x00\x80\xbe' huge='\xca\xf2\x49\x71'
six="$one$quarter$threeQuarters$third$nineTenths$eighth"

write() { printf "$2" > "$1"; }

write fresh-instance        "$current$zero$zero$zero$one$half$zero"
write six-value-version     "\x03\x00\x01\x00$six"
write five-value-layout     "\x02\x00\x01\x00$one$quarter$threeQuarters$zero$nineTenths"
write empty                 ""
write short-version-word    "\x04\x00\x01"
write three-values          "$current$one$half$quarter"
write cut-mid-value         "$current$half\x00\x00"
write non-finite-and-range  "$current$nan$inf$minusInf$oneAndHalf$minusQuarter$huge"
write newer-with-trailing   "\x00\x00\x02\x00$six\xde\xad\xbe\xef"
write negative-version      "\xff\xff\xff\xff$six"
