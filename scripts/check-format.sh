#!/usr/bin/env bash
# Checks that every C++ file under version control is formatted as .clang-format says, and names
# each one that is not with the command that formats it. One clang-format run reads them all in
# about two seconds, so ./test.sh checks every file rather than only the changed ones.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    echo "check-format: not a git checkout, so there is no list of files to check" >&2
    exit 0
fi

status=0
report=$(git ls-files -z -- '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror 2>&1) ||
    status=$?
if ((status == 0)); then
    exit 0
fi

# clang-format reports each difference as "file:line:column: error: code should be
# clang-formatted"; the file names are all that is needed here.
mapfile -t unformatted < <(
    sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' <<<"$report" |
        sort -u
)
if ((${#unformatted[@]} == 0)); then
    echo "check-format: clang-format failed (scripts/setup.sh installs it):" >&2
    echo "$report" >&2
    exit 1
fi
echo "These files are not formatted as .clang-format says:" >&2
printf '  %s\n' "${unformatted[@]}" >&2
echo "Format them with:" >&2
echo "  clang-format -i$(printf ' %q' "${unformatted[@]}")" >&2
exit 1
