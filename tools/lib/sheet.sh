# Sourced by the designers' sheets (tools/contact-sheet, tools/product-sheet):
# the desktop game built with the sheet's own tool, a scratch folder, and the
# game started at each level under one virtual X server, each level from
# fresh settings.

# sheet_build TOOL: installs the desktop's packages, builds the game and TOOL,
# and sets bin to the folder that holds them.
sheet_build() {
  tools/install-deps desktop >&2
  cmake --preset dev >/dev/null
  cmake --build --preset dev --target shelfword "$1" >/dev/null
  bin=build/dev/app/desktop
}

# sheet_workdir: sets work to a scratch folder removed on exit.
sheet_workdir() {
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
}

# sheet_shoot COUNT JOBS LABEL ARGS...: starts the game at levels 1..COUNT,
# JOBS at a time, on a $screen screen, with ARGS (@N@ in them stands for the
# level). A level that fails has its log shown under "LABEL N".
sheet_shoot() {
  local count=$1 jobs=$2 label=$3
  shift 3
  xvfb-run -a -s "-screen 0 ${screen}x24" bash -c '
    shoot() {
      local n=$1 work=$2 bin=$3 screen=$4 label=$5
      shift 5
      mkdir -p "$work/data-$n"
      "$bin/shelfword" --data-dir "$work/data-$n" --screen "$screen" --level "$n" "${@//@N@/$n}" \
        >"$work/log-$n" 2>&1 || { echo "$label $n: see its log:" >&2; cat "$work/log-$n" >&2; }
      printf "." >&2
    }
    export -f shoot
    count=$1 jobs=$2
    shift 2
    seq 1 "$count" | xargs -P "$jobs" -I{} bash -c "shoot \"\$@\"" _ {} "$@"
    echo >&2' _ "$count" "$jobs" "$work" "$bin" "$screen" "$label" "$@"
}
