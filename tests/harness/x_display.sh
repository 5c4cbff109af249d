#!/usr/bin/env bash
# scripts/lib/x-display takes a display that the X library takes, and refuses one that it refuses,
# with the server's reason. Its display is an Xvfb of its own with a cookie, reached on its socket
# (DISPLAY=:N) and as ssh forwards one (DISPLAY=localhost:N over TCP, the cookie stored for
# <this host>/unix:N, as ssh stores it); then the same server stopped (it never answers), then gone.
#   x_display.sh <source folder>
set -u
x_display=$1/scripts/lib/x-display
tmp=$(mktemp -d "${TMPDIR:-/tmp}/pw-x-display.XXXXXX")
xvfb=""
finish() {
  if [ -n "$xvfb" ]; then
    kill -CONT "$xvfb" 2>/dev/null
    kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  fi
  rm -rf "$tmp"
}
trap finish EXIT
status=0
fail() { echo "FAIL: $*" >&2; status=1; }

# The server takes only its cookie. -displayfd picks a number whose sockets (local and TCP) no other
# server has, and says which.
cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
wrong=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
[ "$wrong" != "$cookie" ] || { echo "FAIL: the two random cookies are the same" >&2; exit 1; }
xauth -q -f "$tmp/server.auth" add :0 . "$cookie" 2>/dev/null
Xvfb -displayfd 3 -auth "$tmp/server.auth" -listen tcp 3>"$tmp/displayfd" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 1 100); do [ -s "$tmp/displayfd" ] && break; sleep 0.1; done
n=$(head -n 1 "$tmp/displayfd")
[ -n "$n" ] || { echo "FAIL: Xvfb did not start" >&2; exit 1; }
# The client's authority files, each with one entry stored as ssh stores a forwarded display's.
host=$(uname -n)
xauth -q -f "$tmp/right.auth" add "$host/unix:$n" MIT-MAGIC-COOKIE-1 "$cookie" 2>/dev/null
xauth -q -f "$tmp/wrong.auth" add "$host/unix:$n" MIT-MAGIC-COOKIE-1 "$wrong" 2>/dev/null

# check <DISPLAY, or - for none> <XAUTHORITY> <exit code> <standard error, or - for empty>
# x-display runs under a bound of its own, so that one that hangs fails here.
check() {
  local display=$1 auth=$2 code=$3 want=$4 err got
  if [ "$display" = - ]; then
    err=$(env -u DISPLAY XAUTHORITY="$auth" timeout 60 "$x_display" 2>&1 >/dev/null)
  else
    err=$(env DISPLAY="$display" XAUTHORITY="$auth" timeout 60 "$x_display" 2>&1 >/dev/null)
  fi
  got=$?
  [ "$got" = "$code" ] || fail "DISPLAY=$display XAUTHORITY=$auth: x-display exited $got, not $code: $err"
  [ "$want" = - ] && want=""
  [ "$err" = "$want" ] || fail "DISPLAY=$display XAUTHORITY=$auth: x-display said \"$err\", not \"$want\""
}

refuses="the X server on DISPLAY=%s refuses this user (%s)"
# shellcheck disable=SC2059
{
  check "localhost:$n" "$tmp/right.auth" 0 -
  check "localhost:$n.0" "$tmp/right.auth" 0 -
  check ":$n" "$tmp/right.auth" 0 -
  check "localhost:$n" "$tmp/wrong.auth" 1 "$(printf "$refuses" "localhost:$n" "Invalid MIT-MAGIC-COOKIE-1 key")"
  check ":$n" "$tmp/wrong.auth" 1 "$(printf "$refuses" ":$n" "Invalid MIT-MAGIC-COOKIE-1 key")"
  check ":$n" /dev/null 1 \
    "$(printf "$refuses" ":$n" "Authorization required, but no authorization protocol specified")"
}
check - "$tmp/right.auth" 1 "DISPLAY is not set"
check localhost "$tmp/right.auth" 1 "DISPLAY=localhost is not a display name (host:number)"

# Without xdpyinfo it cannot tell, and says what installs it.
mkdir "$tmp/bin"
ln -s "$(command -v bash)" "$tmp/bin/bash"
err=$(env PATH="$tmp/bin" DISPLAY=":$n" XAUTHORITY="$tmp/right.auth" "$x_display" 2>&1 >/dev/null)
got=$?
[ "$got" = 1 ] || fail "x-display without xdpyinfo exited $got, not 1: $err"
[ "$err" = "cannot check DISPLAY=:$n without xdpyinfo (package x11-utils): run scripts/setup" ] ||
  fail "x-display without xdpyinfo said: $err"

# The server stopped: it takes the connection and never answers.
kill -STOP "$xvfb"
check "localhost:$n" "$tmp/right.auth" 1 "the X server on DISPLAY=localhost:$n does not answer (nothing in 10 seconds)"
kill -CONT "$xvfb"
# The server gone: nothing listens on its number.
kill "$xvfb" && wait "$xvfb" 2>/dev/null
xvfb=""
check "localhost:$n" "$tmp/right.auth" 1 "no X server answers on DISPLAY=localhost:$n"

[ "$status" = 0 ] && echo "x-display takes the display the X library takes, and gives the server's reason when it refuses"
exit "$status"
