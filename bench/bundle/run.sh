#!/bin/sh
# Builds the page into a temporary folder (or measures the folder given) and prints the start
# page's script, all scripts and the style sheet, raw and Brotli-compressed, against their targets.
# usage: bench/bundle/run.sh [built folder]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
web="$here/../../web"
if [ $# -ge 1 ]; then
  dist=$1
else
  dist=$(mktemp -d)
  trap 'rm -rf "$dist"' EXIT
  (cd "$web" && npm run --silent build -- --outDir "$dist" --emptyOutDir --logLevel warn)
fi
exec node "$here/measure.mjs" "$dist"
