#!/usr/bin/env bash
# An operator's session with the installed console, in a real X window on a virtual display, driven
# only through keyboard and mouse events. Each step checks what the operator would see; the
# screenshots and the four saved bitmaps stay in the output folder.
#
#   operator_session.sh PREFIX OUTPUT_FOLDER
#
# PREFIX is an installation of the console (cmake --install ... --prefix PREFIX).
set -euo pipefail

prefix=$(realpath "$1")
out=$(mkdir -p "$2" && realpath "$2")
rm -f "$out"/*.png "$out"/*.bmp "$out"/session.log
log() { echo "[$(date +%T)] $*" | tee -a "$out/session.log"; }
fail() { log "FAILED: $*"; exit 1; }

# ---- a virtual display of our own ----------------------------------------------------------------
display_number=""
for n in $(seq 91 160); do
  if [[ ! -e /tmp/.X11-unix/X$n && ! -e /tmp/.X$n-lock ]]; then display_number=$n; break; fi
done
[[ -n "$display_number" ]] || fail "no free display number"
Xvfb ":$display_number" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
app_pid=""
cleanup() {
  [[ -n "$app_pid" ]] && kill "$app_pid" 2>/dev/null || true
  kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
}
trap cleanup EXIT
export DISPLAY=":$display_number" QT_QPA_PLATFORM=xcb
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo >/dev/null 2>&1 || fail "the virtual display did not start"

# ---- helpers -------------------------------------------------------------------------------------
wait_window() {  # title -> window id
  local id=""
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
    [[ -n "$id" ]] && { echo "$id"; return 0; }
    sleep 0.1
  done
  fail "window '$1' did not appear"
}
wait_gone() {  # title
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  fail "window '$1' did not close"
}
shot() { import -window root "$out/$1.png"; }
# Geometry of the main window's client area; the dialog is laid out in dialog units, whose size
# follows from the template's size (483 x 355 units).
read_geometry() {
  eval "$(xdotool getwindowgeometry --shell "$main")"
  win_x=$X win_y=$Y win_w=$WIDTH win_h=$HEIGHT
}
px_x() { echo $(( win_x + ($1 * base_x + 2) / 4 )); }
px_y() { echo $(( win_y + ($1 * base_y + 4) / 8 )); }
click_units() {  # x y w h of a control in dialog units: a left click in its middle
  xdotool mousemove "$(px_x $(( $1 + $3 / 2 )))" "$(px_y $(( $2 + $4 / 2 )))" click 1
  sleep 0.3
}
crop_units() {  # name x y w h: a screenshot of that part of the window
  local x0 x1 y0 y1
  x0=$(px_x "$2"); x1=$(px_x $(( $2 + $4 ))); y0=$(px_y "$3"); y1=$(px_y $(( $3 + $5 )))
  import -window root -crop "$(( x1 - x0 ))x$(( y1 - y0 ))+$x0+$y0" +repage "$out/$1.png"
}
crop_pixels() {  # name x y w h in window pixels
  import -window root -crop "$4x$5+$(( win_x + $2 ))+$(( win_y + $3 ))" +repage "$out/$1.png"
}
same() { [[ "$(compare -metric AE "$out/$1.png" "$out/$2.png" null: 2>&1 || true)" == "0" ]]; }
mean() { convert "$out/$1.png" -colorspace Gray -format "%[fx:mean]" info:; }
colours() { convert "$out/$1.png" -format "%k" info:; }
read_time() {  # name: the capture time as OCR reads it in a screenshot of the field
  # Small interface text is hard for OCR; several scalings and thresholds are tried, and the first
  # reading that has the shape of a capture time is taken.
  local text="" scale threshold
  for scale in 300 400 500 800; do
    for threshold in 70 75 85 65; do
      convert "$out/$1.png" -shave 3x3 -colorspace Gray -filter point -resize "$scale%" -threshold "$threshold%" \
        -bordercolor white -border 20 "$out/$1.ocr.png"
      text=$(tesseract "$out/$1.ocr.png" stdout --psm 7 -c tessedit_char_whitelist=0123456789.ms 2>/dev/null | tr -d ' \n')
      if [[ "$text" =~ ^[0-9]+\.[0-9][0-9]ms$ ]]; then
        rm -f "$out/$1.ocr.png"
        echo "$text"
        return
      fi
    done
  done
  rm -f "$out/$1.ocr.png"
  echo "$text"
}
# The displays' regions at their template places (before the first resize), in dialog units.
displays() {  # name: one screenshot of the four displays' area
  crop_units "$1" 182 11 291 320
}

# ---- the session ---------------------------------------------------------------------------------
config="$prefix/share/quadrell/samples/default.ini"
cd "$out"
"$prefix/bin/Quadrell" >"$out/console.log" 2>&1 &
app_pid=$!

log "usage terms: agree with Enter"
wait_window "Morvex Sample Program." >/dev/null
sleep 0.5
shot 01-terms
xdotool key Return
wait_gone "Morvex Sample Program."

log "configuration file: type the path and confirm"
wait_window "ビデオ設定ファイルの選択" >/dev/null
sleep 0.3
xdotool type --delay 5 "$config"
shot 02-configuration
xdotool key Return

main=$(wait_window "MorvexSample - ビデオ同時取込")
sleep 1
read_geometry
base_x=$(( (win_w * 4 + 241) / 483 ))
base_y=$(( (win_h * 8 + 177) / 355 ))
log "main window ${win_w}x${win_h} at ${win_x},${win_y}; dialog base units ${base_x}x${base_y}"
shot 03-opened
displays 03-displays
[[ "$(colours 03-displays)" -gt 8 ]] || fail "the four displays show no images after opening"

log "Grab: four new images and a capture time"
click_units 63 4 47 18
sleep 0.5
shot 04-grab
displays 04-displays
same 03-displays 04-displays && fail "Grab did not change the displays"
crop_units 04-elapsed 3 4 53 14
elapsed=$(read_time 04-elapsed)
log "capture time shown: $elapsed"
[[ "$elapsed" =~ ^[0-9]+\.[0-9][0-9]ms$ ]] || fail "the capture time reads '$elapsed'"

log "Freerun for three seconds, then Stop"
click_units 115 4 47 18
sleep 1
displays 05-freerun-a
crop_units 05-elapsed-a 3 4 53 14
sleep 1
displays 05-freerun-b
shot 05-freerun
same 05-freerun-a 05-freerun-b && fail "the displays did not move while free-running"
sleep 1
click_units 115 4 47 18
sleep 0.5
displays 06-stopped-a
sleep 0.6
displays 06-stopped-b
same 06-stopped-a 06-stopped-b || fail "the displays still move after Stop"

log "offset slider: one Page Down with the keyboard, then Grab"
displays 07-before-offset
before=$(mean 07-before-offset)
click_units 7 129 28 14   # a click on the exposure field moves the focus off the sliders
xdotool key shift+Tab     # back to the exposure field's predecessor in tab order: the offset slider
sleep 0.2
xdotool key Next
sleep 0.2
crop_units 07-offset-field 6 84 28 14
click_units 63 4 47 18
sleep 0.5
displays 07-after-offset
after=$(mean 07-after-offset)
log "mean level before $before, after $after"
awk -v a="$after" -v b="$before" 'BEGIN { exit !(a > b + 0.02) }' || fail "a higher offset did not brighten the image"

log "binarization mode 1, then Grab: black and white"
click_units 58 153 100 12
sleep 0.3
xdotool key Down Return
sleep 0.3
click_units 63 4 47 18
sleep 0.5
shot 08-binarized
# Inside one display image, clear of the display's scroll bars.
crop_units 08-binarized-page 186 30 100 100
log "colours in a binarized page: $(colours 08-binarized-page)"
[[ "$(colours 08-binarized-page)" -le 3 ]] || fail "binarization mode 1 did not give a black-and-white page"

log "zoom: in twice, Full, x1"
displays 09-zoom-start
click_units 45 273 29 17
click_units 45 273 29 17
displays 09-zoom-in
same 09-zoom-start 09-zoom-in && fail "zooming in changed nothing"
click_units 124 273 29 17
displays 09-zoom-full
same 09-zoom-in 09-zoom-full && fail "Full changed nothing"
click_units 91 274 29 17
displays 09-zoom-one
same 09-zoom-full 09-zoom-one && fail "x1 changed nothing"

log "AScope on"
click_units 7 314 53 11
sleep 0.3
displays 10-ascope
same 09-zoom-one 10-ascope && fail "AScope changed nothing"
shot 10-ascope-window

log "resize the window: the grid follows"
xdotool windowmove "$main" 0 0
xdotool windowsize "$main" 1200 900
sleep 1
read_geometry
shot 11-resized
crop_pixels 11-bottom-right $(( win_w - 220 )) $(( win_h - 220 )) 160 160
[[ "$(colours 11-bottom-right)" -gt 2 ]] || fail "the grid did not fill the enlarged window"

log "save the four pages"
click_units 100 241 60 17
for page in 0 1 2 3; do
  wait_window "Save As|名前を付けて保存|.*" >/dev/null
  sleep 0.5
  [[ $page -eq 0 ]] && shot 12-save-dialog
  xdotool type --delay 5 "$out/page$page"
  xdotool key Return
  sleep 0.5
done
sleep 0.5
for page in 0 1 2 3; do
  [[ -f "$out/page$page.bmp" ]] || fail "page$page.bmp was not written"
  identify -format "%m %wx%h\n" "$out/page$page.bmp" | grep -Eq "^BMP[0-9]? 640x480" || fail "page$page.bmp is no 640x480 bitmap"
done

log "About box through the system menu"
xdotool key alt+space
sleep 0.5
shot 13-system-menu
xdotool key a
wait_window "Quadrellのﾊﾞｰｼﾞｮﾝ情報" >/dev/null
sleep 0.3
shot 14-about
xdotool key Return
wait_gone "Quadrellのﾊﾞｰｼﾞｮﾝ情報"

log "F1: the operator's guide"
xdotool key F1
guide=$(wait_window "Quadrell 操作ガイド")
sleep 0.5
shot 15-help
xdotool windowclose "$guide" 2>/dev/null || xdotool key --window "$guide" Escape
wait_gone "Quadrell 操作ガイド"

log "close the window"
xdotool windowfocus --sync "$main" 2>/dev/null || true
xdotool key alt+F4
status=0
for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app_pid" 2>/dev/null && fail "the console did not end"
wait "$app_pid" || status=$?
app_pid=""
[[ $status -eq 0 ]] || fail "the console ended with status $status"
pgrep -f "$prefix/bin/Quadrell" >/dev/null && fail "something of the console is still running"
log "session complete; screenshots and bitmaps in $out"
