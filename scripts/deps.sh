# Sourced by scripts/quickstart and scripts/package.sh: the packages of
# scripts/deps.txt by what needs them, and the installer of the missing ones.

deps_file="$(dirname "${BASH_SOURCE[0]}")/deps.txt"

# The packages of the given roles (build, test, ...), one a line.
deps_for() {
  local roles=" $* "
  local name role
  while read -r name role _; do
    case "$name" in ''|'#'*) continue ;; esac
    [[ "$roles" == *" $role "* ]] && echo "$name"
  done < "$deps_file"
  return 0
}

# Installs, with apt-get, those of the given packages that are not installed.
install_missing() {
  local missing=() p sudo=""
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}" >&2
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}
