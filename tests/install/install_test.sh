#!/usr/bin/env bash
# Installs the build into a temporary prefix, as `cmake --install` does for an operator, and checks
# what landed there: the programs start from the prefix and work together, the menu entry, the
# metainfo and the manual pages pass their validators, and nothing in the programs points back into
# the source or build tree.
#   install_test.sh BUILD_DIR SOURCE_DIR VERSION APP_ID
set -euo pipefail
build=$(realpath -m "$1")
source=$(realpath -m "$2")
version=$3
app_id=$4

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

for tool in desktop-file-validate appstreamcli groff zcat strip readelf python3; do
  command -v "$tool" >/dev/null || {
    echo "$tool is missing: ./scripts/install-deps.sh installs it"
    exit 1
  }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/veldrin-install.XXXXXX")
sim_pid=
program_pid=
cleanup() {
  [[ -n $program_pid ]] && kill "$program_pid" 2>/dev/null
  [[ -n $sim_pid ]] && kill "$sim_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
prefix=$work/prefix

cmake --install "$build" --prefix "$prefix" >"$work/install.log" || {
  cat "$work/install.log"
  exit 1
}

# --- what is installed where ---
expected=(
  bin/veldrin
  bin/veldrin-radio-sim
  "share/applications/$app_id.desktop"
  "share/metainfo/$app_id.metainfo.xml"
  "share/icons/hicolor/scalable/apps/$app_id.svg"
  share/man/man1/veldrin.1.gz
  share/man/man1/veldrin-radio-sim.1.gz
  share/doc/veldrin/copyright
  share/doc/veldrin/changelog.gz
)
for size in 16 22 24 32 48 64 128 256; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/$app_id.png")
done
for file in "${expected[@]}"; do
  [[ -f $prefix/$file ]] || fail "not installed: $file"
done
for size in 16 22 24 32 48 64 128 256; do
  png=$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png
  [[ -f $png ]] || continue
  # The PNG header's width and height (bytes 16..23, big-endian).
  read -r width height < <(od -An -tu1 -j16 -N8 "$png" |
    awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [[ $width == "$size" && $height == "$size" ]] || fail "$png is ${width}x$height, not ${size}x$size"
done

# --- the installed programs answer ---
if ! out=$("$prefix/bin/veldrin" --version 2>&1); then
  fail "veldrin --version ended with an error: $out"
elif [[ $out != "VELDRIN $version" ]]; then
  fail "veldrin --version says '$out', not 'VELDRIN $version'"
fi
if ! out=$("$prefix/bin/veldrin-radio-sim" --help 2>&1); then
  fail "veldrin-radio-sim --help ended with an error: $out"
elif [[ $out != "Usage: veldrin-radio-sim"* ]]; then
  fail "veldrin-radio-sim --help says: $out"
fi

# --- the desktop files pass their validators ---
desktop=$prefix/share/applications/$app_id.desktop
if [[ -f $desktop ]]; then
  if ! out=$(desktop-file-validate "$desktop" 2>&1) || [[ -n $out ]]; then
    fail "desktop-file-validate: $out"
  fi
  # The entry starts a program of the prefix and shows the installed icon.
  exec_line=$(sed -n 's/^Exec=//p' "$desktop")
  [[ -x $prefix/bin/${exec_line%% *} ]] || fail "the entry's Exec=$exec_line is no installed program"
  icon=$(sed -n 's/^Icon=//p' "$desktop")
  [[ $icon == "$app_id" ]] || fail "the entry's Icon=$icon is not the installed icon $app_id"
fi
metainfo=$prefix/share/metainfo/$app_id.metainfo.xml
if [[ -f $metainfo ]]; then
  if ! out=$(appstreamcli validate --no-net "$metainfo" 2>&1); then
    fail "appstreamcli validate: $out"
  fi
  grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo has no release $version"
  grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
    fail "the metainfo does not launch $app_id.desktop"
fi

# --- each manual page formats without a single warning ---
for page in veldrin veldrin-radio-sim; do
  file=$prefix/share/man/man1/$page.1.gz
  [[ -f $file ]] || continue
  if ! out=$(zcat "$file" | groff -man -z -ww 2>&1) || [[ -n $out ]]; then
    fail "groff warns about $page.1: $out"
  fi
  zcat "$file" | grep -q "^\.TH .* \"VELDRIN $version\"" || fail "$page.1 does not name version $version"
done

# --- nothing leads back into the source or build tree ---
# A path compiled into the programs' data would make them look there at run time (only the debugging
# information, which strip drops, may name the sources). Text is sought as bytes and as the UTF-16
# of a QStringLiteral.
for program in veldrin veldrin-radio-sim; do
  strip -o "$work/$program.stripped" "$prefix/bin/$program"
  if ! out=$(python3 - "$work/$program.stripped" "$source" "$build" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
for tree in sys.argv[2:]:
    for encoding in ("utf-8", "utf-16-le"):
        if tree.encode(encoding) in data:
            print(f"{tree} ({encoding})")
            sys.exit(1)
PY
  ); then
    fail "$program holds the path $out"
  fi
  if readelf -d "$prefix/bin/$program" | grep -q -E 'RPATH|RUNPATH'; then
    fail "$program has a run path: $(readelf -d "$prefix/bin/$program" | grep -E 'RPATH|RUNPATH')"
  fi
done

# --- the installed program works the installed simulator, from a folder of its own ---
# The simulator logs the frames it receives and sends; once it has answered a few of the program's
# polls (frames from the radio, 70, to the controller, 00), the two work together, and a SIGTERM
# must end the program as "&Exit" does, with status 0.
mkdir -p "$work/run"
cd "$work/run"
mkfifo "$work/sim.out"
"$prefix/bin/veldrin-radio-sim" --model IC-7000 --log "$work/frames.log" </dev/null >"$work/sim.out" \
  2>"$work/sim.err" &
sim_pid=$!
exec 3<"$work/sim.out"
if ! read -r -t 30 port <&3; then
  fail "the installed simulator printed no port: $(cat "$work/sim.err")"
else
  cat >"$work/veldrin.ini" <<EOF
[VELDRIN]
Properties\CommPort=$port
Properties\Radio=IC-7000
EOF
  mkdir -m 700 "$work/runtime"
  HOME=$work/run XDG_CONFIG_HOME=$work/run/config XDG_DATA_HOME=$work/run/data XDG_RUNTIME_DIR=$work/runtime \
    QT_QPA_PLATFORM=offscreen \
    "$prefix/bin/veldrin" --settings "$work/veldrin.ini" --data-dir "$work/run/data" \
    >"$work/program.out" 2>&1 &
  program_pid=$!
  answers() {
    if [[ -f $work/frames.log ]]; then grep -c ' TX FE FE 00 70 ' "$work/frames.log" || true; else echo 0; fi
  }
  for _ in $(seq 1200); do
    (($(answers) >= 5)) && break
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
  done
  if (($(answers) < 5)); then
    fail "the installed simulator answered $(answers) polls of the installed program:" \
      "$(cat "$work/program.out")"
  fi
  kill -TERM "$program_pid" 2>/dev/null || true
  status=0
  wait "$program_pid" || status=$?
  program_pid=
  [[ $status == 0 ]] || fail "the installed program ended with $status on SIGTERM: $(cat "$work/program.out")"
fi
exec 3<&-

if ((failures)); then
  echo "$failures failures; installed files:"
  (cd "$prefix" && find . -type f | sort)
  exit 1
fi
echo "Installed into a temporary prefix: $(cd "$prefix" && find . -type f | wc -l) files, all checks passed"
