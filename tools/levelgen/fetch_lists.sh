#!/usr/bin/env bash
# Fetches the public offensive-word lists that grow_themes.py grows the blocklist from, at the versions it
# names, into a folder of their own (default /tmp/wordsearch-lists): curation only, the build never reads them.
set -euo pipefail
out="${1:-/tmp/wordsearch-lists}"
mkdir -p "$out"
cd "$out"
for package in cuss@2.2.0 leo-profanity@1.9.0 badwords-list@1.0.0; do
    name="${package%@*}" version="${package#*@}"
    [ -d "$name-$version/package" ] && continue
    tarball="$(npm pack --silent "$package")"
    mkdir -p "$name-$version"
    tar xzf "$tarball" -C "$name-$version"
    rm -f "$tarball"
done
echo "public lists in $out"
