# Sourced by the scripts: the environment the program and its tests run in.
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-/tmp/kavelo-runtime-$(id -u)}
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
jobs=$(nproc)
build() { # build PRESET
  cmake --preset "$1" -S "$top" >/dev/null
  cmake --build --preset "$1" -j "$jobs"
}
