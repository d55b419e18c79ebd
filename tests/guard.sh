# Sourced by the test wrappers. `guarded CMD...` runs CMD and returns its status, so that CMD
# never outlives the wrapper nor its time:
# - CMD ends with the wrapper even when the wrapper is killed outright: CTest's timeout kills
#   the wrapper with SIGKILL, which no trap sees, and the kernel then sends CMD a SIGKILL
#   (setpriv --pdeathsig); nothing is left holding CTest's output pipe;
# - a TERM, INT or HUP sent to the wrapper is passed on to CMD as TERM, and the wrapper goes on
#   to its own clean-up (dropping its database clone) once CMD has ended;
# - with KORVA_TEST_TIMEOUT set (seconds; CTest's TIMEOUT less a margin, so that the wrapper
#   acts first), CMD gets TERM when the time is up and KILL ten seconds later, the wrapper says
#   so on standard error, and the status is 124, as timeout(1) gives.

guarded() {
  local limit=${KORVA_TEST_TIMEOUT:-0} child timer= phase=run rc=0 ended
  setpriv --pdeathsig KILL -- "$@" 0<&0 &
  child=$!
  # shellcheck disable=SC2064  # the pid is fixed now
  trap "kill -TERM $child 2>/dev/null" TERM INT HUP
  if [ "$limit" -gt 0 ]; then
    setpriv --pdeathsig KILL -- sleep "$limit" </dev/null >/dev/null 2>&1 &
    timer=$!
  fi
  while :; do
    ended=
    wait -n -p ended "$child" ${timer:+"$timer"} && rc=0 || rc=$?
    if [ "$ended" = "$child" ]; then
      break
    elif [ -n "$timer" ] && [ "$ended" = "$timer" ]; then
      if [ $phase = run ]; then
        echo "$(basename "$1"): still running after $limit s; ended by the test's time limit" >&2
        phase=term
        kill -TERM "$child" 2>/dev/null
        setpriv --pdeathsig KILL -- sleep 10 </dev/null >/dev/null 2>&1 &
        timer=$!
      else
        echo "$(basename "$1"): did not end on TERM; killed" >&2
        kill -KILL "$child" 2>/dev/null
        timer=
      fi
    elif [ -z "$ended" ] && ! kill -0 "$child" 2>/dev/null; then
      # the child was reaped by an earlier wait that a signal interrupted
      wait "$child" && rc=0 || rc=$?
      break
    fi
    # otherwise a trapped signal interrupted the wait: wait again
  done
  [ -z "$timer" ] || kill "$timer" 2>/dev/null || true
  trap - TERM INT HUP
  [ $phase = run ] || rc=124
  return $rc
}
