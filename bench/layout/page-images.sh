#!/usr/bin/env bash
# Page images of the plan document in the Small, Normal and Large templates with the sample logo,
# made as a user would make them: `kova --export pdf` of a plan of fifteen answers of about 300
# words (one of them long enough to run over three pages), then pdftoppm at 60 dots per inch.
#   bench/layout/page-images.sh [OUT_FOLDER]      (default: build/page-images)
# Runs in a temporary home, so the user's own settings are never touched.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
out=${1:-$root/build/page-images}
mkdir -p "$out"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config QT_QPA_PLATFORM=offscreen

"$root/build/bench/bench_document" plan "$out/plan.kvp" 300 3000
"$root/build/bin/kova" --export pdf "$out/plan.kvp" "$out/first-run.pdf" # writes the settings
settings=$XDG_DATA_HOME/KOVA/Settings/userSettings.ini
sed -i 's/^Header=.*/Header=Riverside Bakery - Marketing Plan - Confidential/' "$settings"

for size in 0:small 1:normal 2:large; do
    sed -i '/^fontsize=/d; s/^\[Document\]$/[Document]\nfontsize='"${size%%:*}"'/' "$settings"
    pdf=$out/${size#*:}.pdf
    "$root/build/bin/kova" --export pdf "$out/plan.kvp" "$pdf"
    pdftoppm -png -r 60 "$pdf" "$out/${size#*:}"
done
rm -f "$out/first-run.pdf"
ls "$out"
