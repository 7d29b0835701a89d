#!/bin/sh
# Builds the per-user installer: the header with the payload's checksum, then the payload (a
# gzip tar of the install tree).   usage: make.sh <install tree> <version> <output file>
set -eu
[ $# -eq 3 ] || { echo "usage: $0 <install tree> <version> <output file>" >&2; exit 2; }
tree=$1
version=$2
out=$3
here=$(cd "$(dirname "$0")" && pwd)
[ -x "$tree/bin/marvoki" ] || { echo "$0: $tree/bin/marvoki is missing" >&2; exit 1; }
mkdir -p "$(dirname "$out")"
payload=$(mktemp "$out.payload.XXXXXX")
trap 'rm -f "$payload" "$out.tmp"' EXIT
tar -C "$tree" --sort=name --owner=0 --group=0 --numeric-owner --mtime=@0 \
  --exclude=share/applications/mimeinfo.cache -cf - bin share | gzip -9n >"$payload"
sum=$(sha256sum <"$payload")
sed -e "s/@VERSION@/$version/g" -e "s/@PAYLOAD_SHA256@/${sum%% *}/" "$here/header.sh" >"$out.tmp"
cat "$payload" >>"$out.tmp"
chmod 755 "$out.tmp"
mv "$out.tmp" "$out"
