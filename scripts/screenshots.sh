#!/usr/bin/env bash
# Makes the README's screenshots again: runs duvo on a fresh demo installation
# under Xvfb, signs a waiter in with the keyboard (as a card reader types), and
# captures the terminal login, the table plan, the table-opening form and an open check into
# docs/screenshots/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
need=()
command -v Xvfb >/dev/null || need+=(xvfb)
command -v xdotool >/dev/null || need+=(xdotool)
[ -x /usr/bin/import ] || need+=(imagemagick)
if [ ${#need[@]} -gt 0 ]; then
  apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${need[@]}"
fi
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1 CCACHE_DIR="${CCACHE_DIR:-/var/cache/duvo-ccache}"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDUVO_TESTS=OFF >/dev/null
cmake --build "$root/build" >/dev/null
duvoctl="$root/build/src/cli/duvoctl"
work=$(mktemp -d)
home="$work/demo"
"$duvoctl" --home "$home" init >/dev/null
"$duvoctl" --home "$home" demo >/dev/null
# A busy evening: an open table with lines, a printed one, a dirty one, a reserved one.
check=$("$duvoctl" --home "$home" --waiter 01 check open --table 3 --covers 4)
for line in "A01 2" "A03 1" "I05 2" "B02 2" "T02 1"; do
  "$duvoctl" --home "$home" --waiter 01 check add "$check" $line >/dev/null
done
printed=$("$duvoctl" --home "$home" --waiter 02 check open --table 7 --covers 2)
"$duvoctl" --home "$home" --waiter 02 check add "$printed" M01 2 >/dev/null
"$duvoctl" --home "$home" sql "UPDATE MASALAR SET STATU=2 WHERE DEPART='01' AND MASANO='7'" >/dev/null
"$duvoctl" --home "$home" sql "UPDATE MASALAR SET STATU=3 WHERE DEPART='01' AND MASANO='9'" >/dev/null
"$duvoctl" --home "$home" sql "UPDATE MASALAR SET STATU=4 WHERE DEPART='01' AND MASANO='11'" >/dev/null

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
cleanup() {
  kill "${duvo:-}" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
sleep 1
out="$root/docs/screenshots"
mkdir -p "$out"
# Starts duvo and waits for its terminal login; sign_in then types waiter 01's department, code
# and card as a card reader would.
start_duvo() {
  "$root/build/src/app/duvo" --home "$home" >>"$work/duvo.log" 2>&1 &
  duvo=$!
  xdotool search --sync --name "Sisteme Giris" >/dev/null
  sleep 1
}
sign_in() {
  xdotool type --delay 50 "01"
  xdotool key Tab
  xdotool type --delay 50 "01"
  xdotool key Tab
  xdotool type --delay 50 "1001"
  xdotool key Return
  sleep 2
}
start_duvo
import -window root "$out/login.png"
sign_in
import -window root "$out/table-plan.png"
# Table 3 is the third on the plan: select it and press Enter, as a double tap does.
xdotool key Home Right Right Return
sleep 2
import -window root "$out/open-check.png"
# Again from the start (without a window manager the focus does not come back from a form):
# table 4 is free, Enter opens the table-opening form.
kill "$duvo"
wait "$duvo" 2>/dev/null || true
start_duvo
sign_in
xdotool key Home Right Right Right Return
xdotool search --sync --name "Masa İşlem" >/dev/null
sleep 1
import -window root "$out/open-table.png"
echo "Screenshots written to $out"
