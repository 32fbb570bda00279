#!/usr/bin/env bash
# Builds the download: OUT/orvane-VERSION-win64.zip holding one folder,
# orvane-VERSION/, with orvane.exe, orvanec.exe (when the build has it), the
# read-me in English and in Japanese, and the licence. Everything the program
# needs lies beside it, so the folder runs wherever it is unpacked.
#
#   scripts/package.sh [WINDOWS_BUILD_DIR [OUT_DIR]]
#
# The build folder (build/win32 by default) is configured and built first
# unless ORVANE_PACKAGE_NO_BUILD=1 (the tests package the build they test).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(realpath -m "${1:-$root/build/win32}")
out=$(realpath -m "${2:-$root/dist}")

if [ "${ORVANE_PACKAGE_NO_BUILD:-0}" != 1 ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORV_WERROR=ON \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" >/dev/null
  cmake --build "$build" --target orvane orvanec >/dev/null
fi

# The version as the build wrote it into the programs.
version_header="$build/generated/orvane_version.h"
version=$(sed -nE 's/^#define ORVANE_VERSION_TEXT "([^"]+)"$/\1/p' "$version_header" 2>/dev/null || true)
[ -n "$version" ] || { echo "package: no version in $version_header" >&2; exit 1; }
[ -f "$build/app/orvane.exe" ] || { echo "package: no $build/app/orvane.exe" >&2; exit 1; }

# The programs without their debugging information: a download a tenth the size.
staging=$(mktemp -d)
trap 'rm -rf "$staging"' EXIT
for exe in orvane.exe orvanec.exe; do
  [ -f "$build/app/$exe" ] || continue
  x86_64-w64-mingw32-strip -o "$staging/$exe" "$build/app/$exe"
done

mkdir -p "$out"
zip="$out/orvane-$version-win64.zip"
python3 - "$zip" "orvane-$version" "$staging" "$root" <<'PY'
import os, sys, zipfile

zip_path, folder, app_dir, root = sys.argv[1:]
def text(path):
    # Windows editors expect CR LF.
    with open(path, "rb") as f:
        return f.read().replace(b"\r\n", b"\n").replace(b"\n", b"\r\n")

entries = [("orvane.exe", open(os.path.join(app_dir, "orvane.exe"), "rb").read())]
# The console companion, where this build has it.
companion = os.path.join(app_dir, "orvanec.exe")
if os.path.exists(companion):
    entries.append(("orvanec.exe", open(companion, "rb").read()))
entries += [
    ("README.txt", text(os.path.join(root, "docs", "package", "README.txt"))),
    ("README-ja.txt", text(os.path.join(root, "docs", "package", "README-ja.txt"))),
    ("LICENSE.txt", text(os.path.join(root, "LICENSE"))),
]
tmp = zip_path + ".part"
with zipfile.ZipFile(tmp, "w", zipfile.ZIP_DEFLATED) as z:
    for name, data in entries:
        info = zipfile.ZipInfo(f"{folder}/{name}", date_time=(2027, 1, 1, 0, 0, 0))
        info.compress_type = zipfile.ZIP_DEFLATED
        info.external_attr = 0o644 << 16
        z.writestr(info, data)
os.replace(tmp, zip_path)
PY
echo "$zip"
