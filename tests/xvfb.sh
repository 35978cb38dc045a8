# A private Xvfb (1024x768 unless told otherwise) on a free display number,
# for the tests and the benchmark. Source it, then:
#   start_xvfb DIR [WIDTHxHEIGHT] || <handle the failure>
# It sets xvfb_pid and exports DISPLAY; DIR keeps the display file and log.
# The game's settings and saved games go to folders of DIR, never to the
# home folder of whoever runs the tests.
start_xvfb() {
  local dir=$1 size=${2:-1024x768} dfd
  export XDG_CONFIG_HOME=$dir/config XDG_DATA_HOME=$dir/data
  exec {dfd}>"$dir/display"
  Xvfb -displayfd "$dfd" -screen 0 "${size}x24" -nolisten tcp -noreset >"$dir/xvfb.log" 2>&1 &
  xvfb_pid=$!
  exec {dfd}>&-
  for _ in $(seq 100); do
    [[ -s "$dir/display" ]] && break
    sleep 0.1
  done
  [[ -s "$dir/display" ]] || return 1
  export DISPLAY=":$(tr -d '[:space:]' <"$dir/display")"
}
