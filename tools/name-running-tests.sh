#!/usr/bin/env bash
# Passes ctest's output through and, each time it has been silent for 30 s, adds a line naming the
# tests still running and how long each has run: the longest programs run for minutes, and a slow
# test should not look like a hung one.  The running tests are ctest's own account of them: it
# prints "Start 12: name" as it starts a test and "3/40 Test #12: name ...  Passed" as it ends one.
#   ctest --output-on-failure -j 4 | tools/name-running-tests.sh
set -uo pipefail
QUIET_SECONDS=30
started=() # by test number: $SECONDS when it started
names=()

duration() {
  if (($1 >= 60)); then printf '%dm%02ds' $(($1 / 60)) $(($1 % 60)); else printf '%ds' "$1"; fi
}

name_running_tests() {
  local number list=""
  for number in "${!started[@]}"; do
    list+="${list:+, }${names[number]} ($(duration $((SECONDS - started[number]))))"
  done
  if [ -n "$list" ]; then echo "... still running: $list"; fi
}

follow() {
  if [[ $1 =~ ^\ *Start\ +([0-9]+):\ (.+)$ ]]; then
    started[BASH_REMATCH[1]]=$SECONDS
    names[BASH_REMATCH[1]]=${BASH_REMATCH[2]}
  elif [[ $1 =~ ^\ *[0-9]+/[0-9]+\ Test\ +#([0-9]+): ]]; then
    unset "started[${BASH_REMATCH[1]}]"
  fi
}

# A read that times out keeps what it has of a line; the line is passed on once it is whole.
partial=""
while true; do
  if IFS= read -r -t "$QUIET_SECONDS" line; then
    line=$partial$line
    partial=""
    printf '%s\n' "$line"
    follow "$line"
  elif (($? > 128)); then
    partial+=$line
    name_running_tests
  else
    printf '%s' "$partial$line"
    exit 0
  fi
done
