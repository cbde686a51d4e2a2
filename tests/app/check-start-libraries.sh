#!/usr/bin/env bash
# The program must start without the libraries that its modules load on first use: none of them
# may be among the libraries that the program itself needs.
#   check-start-libraries.sh PROGRAM
set -euo pipefail
needed=$(readelf --dynamic "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
late=$(grep -E '^lib(qpdf|zip|sodium|enchant-2|Qt6Network)\.' <<<"$needed" || true)
if [[ -n "$late" ]]; then
    echo "$1 needs at its start what only its modules should load:"
    echo "$late"
    exit 1
fi
echo "$needed"
