#!/usr/bin/env bash
# The whole `kova --export pdf` process against baseline_pdf, a bare Qt program that lays the
# same answers out in Arial 9 pt on plain A4 pages, for a typical plan (fifteen answers of about
# 300 words) and a long one (about 20,000 words each). Needs hyperfine (installed by hand, not by
# setup.sh):
#   bench/layout/compare-export.sh
# Runs in a temporary home, so the user's own settings are never touched.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORM=offscreen
kova=$root/build/bin/kova
baseline=$root/build/bench/baseline_pdf

for plan in typical:300 long:20000; do
    name=${plan%%:*}
    "$root/build/bench/bench_document" plan "$work/$name.kvp" "${plan#*:}"
    "$kova" --export pdf "$work/$name.kvp" "$work/kova.pdf" # settings of the first run
    runs=$([[ $name == typical ]] && echo 30 || echo 5)
    hyperfine --warmup 2 --runs "$runs" -N \
        --command-name "kova --export pdf ($name)" "$kova --export pdf $work/$name.kvp $work/kova.pdf" \
        --command-name "baseline_pdf ($name)" "$baseline $work/$name.kvp $work/baseline.pdf"
    echo "pages: kova $(pdfinfo "$work/kova.pdf" | awk '/^Pages/ {print $2}')," \
        "baseline $(pdfinfo "$work/baseline.pdf" | awk '/^Pages/ {print $2}')"
done
