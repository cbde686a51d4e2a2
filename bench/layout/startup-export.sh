#!/usr/bin/env bash
# How much of `kova --export pdf` is process start: both programs started with wrong arguments, so
# that each loads its libraries, makes its QGuiApplication and stops, run in turn, with the
# dynamic loader's relocation counts (which do not vary from run to run as times do on a busy
# machine). Needs hyperfine, like compare-export.sh:
#   bench/layout/startup-export.sh
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORM=offscreen
kova=$root/build/bin/kova
baseline=$root/build/bench/baseline_pdf

for program in "$kova --export" "$baseline"; do
    echo "${program##*/}: $(ldd "${program%% *}" | wc -l) libraries," \
        "$(LD_DEBUG=statistics $program 2>&1 | awk '/ number of relocations:/ && !/final/ {print $NF}')" \
        "symbol relocations"
done
hyperfine --warmup 2 --runs 30 -N -i \
    --command-name "kova start" "$kova --export" \
    --command-name "baseline_pdf start" "$baseline"
