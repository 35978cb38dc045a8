# The "N passed, N failed" tally that ends every shell test. Source it; then
# `pass WHAT` and `fail WHAT` count a case and say so, and `finish`, the
# script's last command, prints the tally and fails if any case failed.
passed=0 failed=0
pass() { passed=$((passed + 1)); echo "ok: $*"; }
fail() { failed=$((failed + 1)); echo "FAILED: $*"; }
finish() {
  echo "$passed passed, $failed failed"
  ((failed == 0))
}
