#!/usr/bin/env bash
# scripts/run-host, scripts/run-wizard and scripts/bench refuse, at once and before any build, what
# they cannot run: a usage error (its reason first, then the usage; exit 2), a scenario that is no
# file, no X display, or a display that refuses this user (scripts/lib/x-display makes a real X
# connection). And run-host runs a scenario that says it opens no window on a private display even
# without a display of yours, and prints the journal's failure lines when host.exe fails;
# run-wizard, on your display, says that the dialog is there and that closing it ends the run.
# The scripts run from a copy whose build tree holds stand-ins for cmake, ninja, xvfb-run and
# wine-run that only note their calls, so nothing is built and no Wine program runs: a refusal
# that goes wrong reaches a stand-in, and the calls show it.
#   scripts_refuse.sh <source folder>
set -u
src=$1
tmp=$(mktemp -d "${TMPDIR:-/tmp}/pw-scripts.XXXXXX")
xvfb=""
finish() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$tmp"
}
trap finish EXIT
status=0
fail() { echo "FAIL: $*" >&2; status=1; }

# The copy: the scripts, and a 64-bit build tree that is configured (build.ninja) and built (a wizard
# library for run-wizard to find).
cp -r "$src/scripts" "$tmp/scripts"
mkdir -p "$tmp/build/x64/bin" "$tmp/stand-ins"
: >"$tmp/build/x64/build.ninja"
: >"$tmp/build/x64/bin/fpw_lcc.dll"
calls=$tmp/calls
for tool in cmake ninja; do
  printf '#!/bin/sh\necho "%s $*" >>"%s"\n' "$tool" "$calls" >"$tmp/stand-ins/$tool"
done
# xvfb-run: its options, then the command, on a display of its own.
cat >"$tmp/stand-ins/xvfb-run" <<EOF
#!/usr/bin/env bash
echo "xvfb-run \$*" >>"$calls"
while [ \$# -gt 0 ]; do
  case \$1 in -s | -n | -f | -e | -p | -l) shift 2 ;; -*) shift ;; *) break ;; esac
done
DISPLAY=:private exec "\$@"
EOF
# wine-run <host.exe> <scenario, on drive Z:>: the journal the scenario names gets STUB_JOURNAL,
# and the exit code is STUB_EXIT.
cat >"$tmp/build/x64/wine-run" <<EOF
#!/usr/bin/env bash
echo "wine-run DISPLAY=\${DISPLAY:-} \$*" >>"$calls"
scenario=\${2#Z:}
scenario=\${scenario//\\\\//}
journal=\$(sed -n 's/^Journal=//p' "\$scenario" | tr -d '\r' | head -n 1)
[ -n "\$journal" ] && printf '%s\n' "\${STUB_JOURNAL:-}" >"\$(dirname "\$scenario")/\$journal"
exit "\${STUB_EXIT:-0}"
EOF
chmod +x "$tmp/stand-ins/"* "$tmp/build/x64/wine-run"
export PATH="$tmp/stand-ins:$PATH"

# A display that refuses whoever lacks its cookie, and an authority file that has it.
cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
xauth -q -f "$tmp/server.auth" add :0 . "$cookie" 2>/dev/null
Xvfb -displayfd 3 -auth "$tmp/server.auth" -nolisten tcp 3>"$tmp/displayfd" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 1 100); do [ -s "$tmp/displayfd" ] && break; sleep 0.1; done
number=$(head -n 1 "$tmp/displayfd")
[ -n "$number" ] || { echo "FAIL: Xvfb did not start" >&2; exit 1; }
xauth -q -f "$tmp/client.auth" add ":$number" . "$cookie" 2>/dev/null
refusing=(env DISPLAY=":$number" XAUTHORITY=/dev/null)
taking=(env DISPLAY=":$number" XAUTHORITY="$tmp/client.auth")
none=(env -u DISPLAY)

# expect <exit code> <first line of standard error> <usage after it: usage|-> <command...>
# The command reaches no stand-in. Its standard error is left in err.
expect() {
  local code=$1 first=$2 usage=$3 got
  shift 3
  rm -f "$calls"
  err=$("$@" 2>&1 >/dev/null)
  got=$?
  [ "$got" = "$code" ] || fail "$* exited $got, not $code: $err"
  [[ $(head -n 1 <<<"$err") == "$first"* ]] || fail "$* does not begin with \"$first\": $err"
  if [ "$usage" = usage ]; then
    tail -n +2 <<<"$err" | grep -q '^usage: ' || fail "$* prints no usage after its reason: $err"
  else
    grep -q '^usage: ' <<<"$err" && fail "$* prints the usage: $err"
  fi
  [ -e "$calls" ] && fail "$* went on to: $(cat "$calls")"
}

run_host=$tmp/scripts/run-host
run_wizard=$tmp/scripts/run-wizard
bench=$tmp/scripts/bench
scenarios=$src/host/scenarios

expect 2 "run-host: no scenario given" usage "$run_host"
expect 2 "run-host: one scenario only, not 2 arguments: probe.ini extra" usage "$run_host" probe.ini extra
expect 2 "run-host: unknown option --robot" usage "$run_host" --robot
expect 2 "run-host: no scenario file $tmp/none.ini" usage "$run_host" "$tmp/none.ini"
expect 2 "run-host: no scenario file $tmp" usage "$run_host" "$tmp"
expect 2 "run-host: runwizard.ini has no [Robot]" - "${none[@]}" "$run_host" "$scenarios/runwizard.ini"
grep -q "there is none that takes it (DISPLAY is not set)" <<<"$err" || fail "run-host does not say why: $err"
grep -q "\[Host\] Windows=0" <<<"$err" || fail "run-host does not name the key of a scenario without windows: $err"
expect 2 "run-host: runwizard.ini has no [Robot]" - "${refusing[@]}" "$run_host" "$scenarios/runwizard.ini"
grep -q "the X server on DISPLAY=:$number refuses this user (Authorization required" <<<"$err" ||
  fail "run-host does not give the server's refusal: $err"
expect 2 "run-wizard: not an argument it takes: extra" usage "$run_wizard" extra
expect 2 "run-wizard: not an argument it takes: --robot extra" usage "$run_wizard" --robot extra
expect 2 "run-wizard: not an argument it takes: (empty)" usage "$run_wizard" ""
expect 2 "run-wizard: the dialog needs your X display, and there is none (DISPLAY is not set)" - \
  "${none[@]}" "$run_wizard"
expect 2 "run-wizard: the dialog needs your X display, and there is none (the X server on DISPLAY=:$number refuses this user" - \
  "${refusing[@]}" "$run_wizard"
for runs in abc 0 -1 1001 2.5; do
  expect 2 "bench: not a number of runs: $runs" usage "$bench" "$runs"
done
expect 2 "bench: not a number of runs: (empty)" usage "$bench" ""
expect 2 "bench: not a number of runs: 5 6" usage "$bench" 5 6

# A scenario that opens no window runs on a private display, with or without one of yours.
rm -f "$calls"
out=$("${none[@]}" "$run_host" "$scenarios/probe.ini" 2>&1); code=$?
[ "$code" = 0 ] || fail "run-host probe.ini without a display exited $code: $out"
grep -q "probe.ini opens no window (\[Host\] Windows=0): on a private display" <<<"$out" ||
  fail "run-host does not say where probe.ini runs: $out"
grep -q "^wine-run DISPLAY=:private .*host.exe Z:.*\\\\build\\\\x64\\\\run-host\\\\probe\\\\probe.ini$" "$calls" ||
  fail "probe.ini did not run on the private display: $(cat "$calls")"

# A failed run: run-host prints the journal's lines that tell why, and not the others.
printf '[Host]\nJournal=journal.txt\nWindows=0\n' >"$tmp/failing.ini"
journal='Host.Scenario("Z:\failing.ini") -> 0
Host.LoadModule("Keelhaven.dll") -> loaded
ITranslationManager.SetContext("") -> 0x80004005
ICommandLauncher.LaunchCommand("RunWizard", "", 0, 65537) -> 0x80004005
ErrorInfo() -> Padwright, A call to an OS function failed
Robot.Timeout(WaitWindow(|Component Wizard|20000)) -> exit 4
Host.Exit() -> 6'
out=$(STUB_JOURNAL=$journal STUB_EXIT=6 "$run_host" "$tmp/failing.ini" 2>&1 >/dev/null); code=$?
[ "$code" = 6 ] || fail "run-host exited $code, not host.exe's 6"
expected='run-host: host.exe ended with exit code 6 (README.md, "The stand-in host", lists the codes)
  ICommandLauncher.LaunchCommand("RunWizard", "", 0, 65537) -> 0x80004005
  ErrorInfo() -> Padwright, A call to an OS function failed
  Robot.Timeout(WaitWindow(|Component Wizard|20000)) -> exit 4
  Host.Exit() -> 6'
[ "$out" = "$expected" ] || fail "run-host on a failed run printed:
$out
and not:
$expected"

# run-wizard on a display that takes it: where the dialog is, and what ends the run; then, the
# library being left without a component, the failure with the journal's lines.
rm -f "$calls"
out=$(STUB_JOURNAL='Host.Exit() -> 0' "${taking[@]}" "$run_wizard" 2>&1); code=$?
[ "$code" = 9 ] || fail "run-wizard with no library written exited $code, not 9: $out"
grep -q "^run-wizard: the first wizard dialog is on your display :$number now; closing it ends the run," <<<"$out" ||
  fail "run-wizard does not say where the dialog is and what ends the run: $out"
grep -q "^wine-run DISPLAY=:$number " "$calls" || fail "run-wizard did not run on the display: $(cat "$calls")"
grep -q "^  Host.Exit() -> 0$" <<<"$out" || fail "run-wizard does not print the journal's exit: $out"

[ "$status" = 0 ] && echo "the scripts refuse at once, with their reasons, and run on the display they say"
exit "$status"
