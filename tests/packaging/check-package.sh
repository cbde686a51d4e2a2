#!/usr/bin/env bash
# Makes the Debian package with CPack into a temporary folder, checks its name and computed
# dependencies, and runs lintian on it: errors fail, and so does any word about the manual page
# (missing, or not as man reads it); other warnings are listed.
#   check-package.sh BUILD_DIR PACKAGE_FILE_NAME
set -euo pipefail
build=$1
name=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

cpack --config "$build/CPackConfig.cmake" -B "$out" >/dev/null
package="$out/$name"
[[ -f "$package" ]] || { echo "cpack made no $name:"; ls "$out"; exit 1; }

depends=$(dpkg-deb --field "$package" Depends)
echo "Depends: $depends"
for library in libqt6widgets6 libqt6gui6 libqpdf libsodium libzip fonts-liberation; do
    [[ "$depends" == *"$library"* ]] || { echo "Depends lacks $library"; exit 1; }
done

report=$(lintian --no-tag-display-limit "$package" 2>&1 || true)
echo "$report"
if grep -q '^E: ' <<<"$report"; then
    exit 1
fi
if grep -E 'manual-page|manpage|groff-message|whatis' <<<"$report"; then
    echo "lintian finds fault with the manual page"
    exit 1
fi
