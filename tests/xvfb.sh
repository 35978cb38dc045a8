# A private Xvfb (1024x768) on a free display number, for the tests and the
# benchmark. Source it, then: start_xvfb DIR || <handle the failure>
# It sets xvfb_pid and exports DISPLAY; DIR keeps the display file and log.
start_xvfb() {
  local dir=$1 dfd
  exec {dfd}>"$dir/display"
  Xvfb -displayfd "$dfd" -screen 0 1024x768x24 -nolisten tcp >"$dir/xvfb.log" 2>&1 &
  xvfb_pid=$!
  exec {dfd}>&-
  for _ in $(seq 100); do
    [[ -s "$dir/display" ]] && break
    sleep 0.1
  done
  [[ -s "$dir/display" ]] || return 1
  export DISPLAY=":$(tr -d '[:space:]' <"$dir/display")"
}
