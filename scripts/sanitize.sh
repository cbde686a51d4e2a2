#!/usr/bin/env bash
# Builds KOVA under AddressSanitizer and UndefinedBehaviorSanitizer into build-sanitize/ and runs
# every test there: a memory error, a leak or undefined behaviour fails the test that meets it.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" build-sanitize -DKOVA_SANITIZE=ON
export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1
cd "$root/build-sanitize"
# Instrumented code runs a few times slower than the normal build.
ctest --output-on-failure --timeout 900 -j"$(nproc)"
