#!/usr/bin/env bash
# scripts/setup.sh on a machine that lacks every package: as root it installs with apt-get, as
# another user through sudo, and without sudo it names the packages and the root command, and
# fails. dpkg-query, id, sudo and apt-get are stand-ins that record how they were called.
set -uo pipefail
setup="$1/scripts/setup.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# A case: the user id, whether sudo exists, the exit status wanted, text wanted in the output
# and in the log of apt-get calls.
check() {
  local name=$1 uid=$2 with_sudo=$3 want_status=$4 want_output=$5 want_calls=$6
  local bin="$work/$name"
  mkdir -p "$bin"
  ln -s "$(command -v grep)" "$bin/grep"
  printf '#!/bin/sh\nexit 1\n' >"$bin/dpkg-query"
  printf '#!/bin/sh\necho %s\n' "$uid" >"$bin/id"
  printf '#!/bin/sh\necho "apt-get $*" >>"%s/calls"\n' "$bin" >"$bin/apt-get"
  [ "$with_sudo" = yes ] && printf '#!/bin/sh\necho "sudo $*" >>"%s/calls"\n' "$bin" >"$bin/sudo"
  chmod +x "$bin"/*
  local output status
  output=$(PATH="$bin" /bin/bash "$setup" 2>&1)
  status=$?
  local calls=""
  [ -f "$bin/calls" ] && calls=$(<"$bin/calls")
  if [ "$status" -ne "$want_status" ] || [[ "$output" != *"$want_output"* ]] || [[ "$calls" != *"$want_calls"* ]] ||
     { [ -z "$want_calls" ] && [ -n "$calls" ]; }; then
    echo "FAILED: $name: status $status, output: $output; calls: $calls"
    failures=$((failures + 1))
  fi
}

all="g++ cmake ninja-build pkg-config qt6-base-dev libgl-dev libfftw3-dev libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev fonts-dejavu-core"
check root 0 no 0 "Installing: $all" "apt-get install -y -qq --no-install-recommends $all"
check user-with-sudo 1000 yes 0 "Installing: $all" "sudo apt-get install -y -qq --no-install-recommends $all"
check user-without-sudo 1000 no 1 "as root, run:
  apt-get update && apt-get install -y --no-install-recommends $all" ""
[ "$failures" -eq 0 ] && echo "setup.sh: 3 cases passed"
exit "$failures"
