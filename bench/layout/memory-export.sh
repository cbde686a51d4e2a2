#!/usr/bin/env bash
# Peak memory and time of `kova --export pdf|rtf` for plans with one long answer (step 4) of about
# 5, 25 and 50 MB beside fourteen answers of about 300 words. Each size runs a few times, in turn
# with the others so that the load of the machine falls on all alike; the medians are printed:
#   bench/layout/memory-export.sh [pdf|rtf] [RUNS] [SIZES_MB...]   (default: pdf 3 5 25 50)
# Reads the peak resident memory with /usr/bin/time -v. Runs in a temporary home, so the user's
# own settings are never touched.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
format=${1:-pdf}
runs=${2:-3}
sizes=(5 25 50)
(($# > 2)) && sizes=("${@:3}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORM=offscreen
kova=$root/build/bin/kova

# The sample prose runs to about 5.8 bytes a word in the plan file.
for mb in "${sizes[@]}"; do
    "$root/build/bench/bench_document" plan "$work/$mb.kvp" 300 $((mb * 1000000 / 58 * 10))
done
"$kova" --export "$format" "$work/${sizes[0]}.kvp" "$work/out.$format" # settings of the first run

median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
for ((run = 1; run <= runs; ++run)); do
    for mb in "${sizes[@]}"; do
        /usr/bin/time -f "%e %M" -o "$work/time" "$kova" --export "$format" "$work/$mb.kvp" \
            "$work/out.$format"
        read -r seconds kilobytes <"$work/time"
        echo "$seconds" >>"$work/$mb.seconds"
        echo $((kilobytes / 1024)) >>"$work/$mb.megabytes"
    done
done

printf '%-8s %10s %10s %12s %12s %10s\n' format "plan MB" "file MB" "median s" "peak MB" "pages"
for mb in "${sizes[@]}"; do
    "$kova" --export "$format" "$work/$mb.kvp" "$work/out.$format"
    pages=-
    [[ $format == pdf ]] && pages=$(pdfinfo "$work/out.$format" | awk '/^Pages/ {print $2}')
    printf '%-8s %10.1f %10.1f %12s %12s %10s\n' "$format" \
        "$(stat -c %s "$work/$mb.kvp" | awk '{print $1 / 1e6}')" \
        "$(stat -c %s "$work/out.$format" | awk '{print $1 / 1e6}')" \
        "$(median <"$work/$mb.seconds")" "$(median <"$work/$mb.megabytes")" "$pages"
done
