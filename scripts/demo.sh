#!/usr/bin/env bash
# The main job: build the plug-in, install it for this user, and render the demo
# tune through the installed VST3 into demo.wav.
#   scripts/demo.sh [extra lullora-host render options, e.g. --set Space=0.5]
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
scripts/build.sh Lullora_VST3 Lullora_LV2 lullora-host

build_dir="${LULLORA_BUILD_DIR:-build}"
artefacts="$build_dir/source/Lullora_artefacts/Release"
vst3_dir="$HOME/.vst3"
lv2_dir="$HOME/.lv2"
mkdir -p "$vst3_dir" "$lv2_dir"
rm -rf "$vst3_dir/Lullora.vst3" "$lv2_dir/Lullora.lv2"
cp -r "$artefacts/VST3/Lullora.vst3" "$vst3_dir/"
cp -r "$artefacts/LV2/Lullora.lv2" "$lv2_dir/"
echo "Installed $vst3_dir/Lullora.vst3 and $lv2_dir/Lullora.lv2"

# The window's pictures go into the machine-wide product folder where this user
# may write there; otherwise each bundle's own copy serves.
shared_dir="/opt/Application Support/Brumvale/Lullora/appdata"
if mkdir -p "$shared_dir" 2>/dev/null && cp "$build_dir/generated/Assets.bva" "$shared_dir/" 2>/dev/null; then
    echo "Installed $shared_dir/Assets.bva"
else
    echo "Cannot write $shared_dir: the plug-in opens the copy inside its bundle"
fi

"$build_dir/tools/host/lullora-host_artefacts/Release/lullora-host" render \
    --plugin "$vst3_dir/Lullora.vst3" --out demo.wav --rate 48000 --block 512 \
    --set RoomMix=0.35 --set Space=0.3 --set Volume=0.35 "$@"

# A picture of the playing instrument's window, opened from the installed VST3
# as a host opens it (under a virtual display when there is none).
display=()
if [ -z "${DISPLAY:-}" ]; then
    display=(xvfb-run -a -s "-screen 0 1920x1200x24")
fi
"${display[@]}" "$build_dir/tools/host/lullora-host_artefacts/Release/lullora-host" snapshot \
    --plugin "$vst3_dir/Lullora.vst3" --out window.png --notes 43,55,62,67,74,79,86 --velocity 110 --wait 900 \
    --set RoomMix=0.35 --set Space=0.3 --set Volume=0.35
