#!/usr/bin/env bash
# Runs one test command. A run that LeakSanitizer's own tracer ended at the
# process's exit ("LeakSanitizer has encountered a fatal error", seen when the
# machine is busy beside other builds) is run again, up to three runs in all.
# Every other failure, a wrong result above all, is the verdict of its run.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
for run in 1 2 3; do
  "$@" >"$log" 2>&1
  rc=$?
  cat "$log"
  if [ "$rc" -eq 0 ] || ! grep -q "LeakSanitizer has encountered a fatal error" "$log" ||
     grep -q "^\[  FAILED  \]" "$log"; then
    exit "$rc"
  fi
  echo "== LeakSanitizer's tracer ended run $run of 3; the test runs again"
done
exit "$rc"
