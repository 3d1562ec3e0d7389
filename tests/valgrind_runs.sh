#!/usr/bin/env bash
# Runs a few transcript cases under valgrind's memcheck: no memory error, no leak, the right exit
# status. The output is not compared: valgrind computes x87 extended precision in double
# precision, so the last digits of sensitive cases differ under it.
set -u
valgrind=$1 program=$2 cases=$3
failed=0
for name in roots-1234 two-real-two-complex nan-word huge err-decimal-comma err-short; do
  expected_status=$(cat "$cases/$name.status")
  out=$(mktemp)
  "$valgrind" -q --error-exitcode=99 --leak-check=full --errors-for-leak-kinds=definite,indirect \
    "$program" < "$cases/$name.in" > "$out" 2>"$out.err"
  status=$?
  if [ "$status" != "$expected_status" ] || [ ! -s "$out" ]; then
    echo "FAIL $name: status $status (expected $expected_status)"
    cat "$out.err"
    failed=1
  else
    echo "ok $name"
  fi
  rm -f "$out" "$out.err"
done
exit $failed
