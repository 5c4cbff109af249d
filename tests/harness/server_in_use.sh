#!/usr/bin/env bash
# wine-run leaves a wineserver alone while a program of another run still uses it:
# --server-start refuses and names the program, --server-stop from another display leaves the
# server running. Runs while the test run's own server is up, beside a program of its own.
#   server_in_use.sh <wine-run> <sleeper.exe>
set -u
run=$1 sleeper=$2
marker=$(mktemp -u "${TMPDIR:-/tmp}/pw-sleeper.XXXXXX")
fail() { echo "FAIL: $*" >&2; status=1; }
status=0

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

[ "$status" = 0 ] && echo "wine-run left the server to the program that uses it"
exit "$status"
