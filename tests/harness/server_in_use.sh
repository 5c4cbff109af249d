#!/usr/bin/env bash
# wine-run leaves a wineserver alone while a program of another run still uses it:
# --server-start refuses and names the program, --server-stop from another display leaves the
# server running. From the program's own display, with no other program in the prefix, the
# program is this run's own left-over, and --server-stop stops the server, and the program with
# it. Runs while the test run's own server is up, beside a program of its own, with no other test
# beside it (RUN_SERIAL): the run's server, stopped here, is started again at the end.
#   server_in_use.sh <wine-run> <sleeper.exe>
set -u
run=$1 sleeper=$2
marker=$(mktemp -u "${TMPDIR:-/tmp}/pw-sleeper.XXXXXX")
fail() { echo "FAIL: $*" >&2; status=1; }
status=0
prefix=$(sed -n 's/^export WINEPREFIX="\(.*\)"$/\1/p' "$run")
# The wineservers of the prefix (a server carries the prefix in its environment, as its programs do).
servers() {
  local environ pid
  for environ in $(grep -lsxzF "WINEPREFIX=$prefix" /proc/[0-9]*/environ); do
    pid=${environ#/proc/}
    pid=${pid%/environ}
    case "$(basename "$(readlink "/proc/$pid/exe" 2>/dev/null)")" in wineserver | wineserver64) echo "$pid" ;; esac
  done
}
[ -n "$prefix" ] || { echo "FAIL: no WINEPREFIX in $run" >&2; exit 1; }
had_server=$(servers)

"$run" "$sleeper" "Z:$marker" >/dev/null 2>&1 &
bg=$!
finish() { rm -f "$marker"; wait "$bg" 2>/dev/null; }
trap finish EXIT
for _ in $(seq 1 300); do [ -e "$marker" ] && break; sleep 0.1; done
[ -e "$marker" ] || { echo "FAIL: the sleeper did not start" >&2; exit 1; }

out=$("$run" --server-start 2>&1); code=$?
[ "$code" = 1 ] || fail "--server-start exited $code, not 1, with a program still running"
grep -q "still serves another run" <<<"$out" || fail "--server-start does not say why: $out"
grep -qi "sleeper.exe" <<<"$out" || fail "--server-start does not name the program in the way: $out"

kill -0 "$bg" 2>/dev/null && [ -e "$marker" ] || { echo "FAIL: the sleeper ended early" >&2; exit 1; }
out=$(DISPLAY=:pw-other "$run" --server-stop 2>&1); code=$?
[ "$code" = 0 ] || fail "--server-stop exited $code"
grep -q "left running for another run" <<<"$out" || fail "--server-stop does not say it leaves the server: $out"
grep -qi "sleeper.exe" <<<"$out" || fail "--server-stop does not name the program: $out"
sleep 0.5
kill -0 "$bg" 2>/dev/null && [ -e "$marker" ] || fail "the sleeper did not outlive the calls (its server was stopped)"

# The same program, now from its own display: nothing of another run uses the server.
out=$("$run" --server-stop 2>&1); code=$?
[ "$code" = 0 ] || fail "--server-stop from the program's own display exited $code"
grep -q "left running" <<<"$out" && fail "--server-stop leaves the server for its own run's program: $out"
# The sleeper is gone with its server; its wine-run may take a moment to end after it.
for _ in $(seq 1 100); do kill -0 "$bg" 2>/dev/null || break; sleep 0.1; done
kill -0 "$bg" 2>/dev/null && fail "the sleeper outlived --server-stop from its own display"
left=$(servers)
[ -z "$left" ] || fail "--server-stop from the program's own display left the wineserver running (process $left)"
wait "$bg" 2>/dev/null
# The test run goes on with a server of its own, as it had.
if [ -n "$had_server" ]; then
  "$run" --server-start || fail "the run's server could not be started again"
fi

[ "$status" = 0 ] && echo "wine-run left the server to the program that uses it, and stopped it for its own run"
exit "$status"
