#!/usr/bin/env bash
# Starts the program on a folder of two pictures under Xvfb, as a user would from a shell, and
# checks what it writes: the folder's thumbnail cache pair (the settings switch folder caches
# on) and a screenshot in which both pictures' thumbnails show.
#   run_e2e.sh LUMIVUE SCREEN_CHECK PICTURES_DIR SCREENSHOT_OUT
set -euo pipefail

if [[ "${1:-}" != "--inside" ]]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" --inside "$@"
fi
shift
lumivue=$1 screen_check=$2 pictures=$3 screenshot=$4

work=$(mktemp -d)
pid=
cleanup() {
  if [[ -n "$pid" ]]; then
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "e2e: $*" >&2; [[ -f "$work/lumivue.log" ]] && cat "$work/lumivue.log" >&2; exit 1; }

mkdir -p "$work/config" "$work/run" "$work/Folder With Blanks"
chmod 700 "$work/run"
cp "$pictures"/*.bmp "$work/Folder With Blanks/"
printf '[LumiShow]\nCacheFolder=1\nTypeExt=" bmp"\n' >"$work/config/LUMIVUE32.conf"
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/run" QT_QPA_PLATFORM=xcb

folder="$work/Folder With Blanks"
"$lumivue" "$folder/" >"$work/lumivue.log" 2>&1 &
pid=$!

for _ in $(seq 1 300); do
  [[ -f "$folder/LvBrows.lvd" && -f "$folder/LvBrows.lvc" ]] && break
  kill -0 "$pid" 2>/dev/null || fail "the program ended before writing the cache"
  sleep 0.1
done
[[ -f "$folder/LvBrows.lvd" ]] || fail "no LvBrows.lvd after 30 s"
[[ -f "$folder/LvBrows.lvc" ]] || fail "no LvBrows.lvc after 30 s"

# The screenshot: both thumbnails (48 by 36 pixels, shown unscaled) must be on the screen.
"$screen_check" "$screenshot" 1500 ff0000 0000ff || fail "the thumbnails are not on the screen (see $screenshot)"

# The data file lists both pictures with their size; its first line is the sheet's row state.
data=$(tr -d '\r' <"$folder/LvBrows.lvd")
grep -qx '0,96,36' <<<"$data" || fail "unexpected sheet header in: $data"
grep -q '^"blue.bmp","48 x 36",' <<<"$data" || fail "blue.bmp missing from: $data"
grep -q '^"red.bmp","48 x 36",' <<<"$data" || fail "red.bmp missing from: $data"
# The picture file is a bitmap of the sheet: the two thumbnails side by side.
[[ $(head -c 2 "$folder/LvBrows.lvc") == BM ]] || fail "LvBrows.lvc is no bitmap"
read -r width height < <(od -An -tu4 -j18 -N8 "$folder/LvBrows.lvc")
[[ "$width" == 96 && "$height" == 36 ]] || fail "LvBrows.lvc is $width by $height, not 96 by 36"
echo "e2e: folder opened, cache pair written, thumbnails on screen"
