#!/usr/bin/env bash
# Installs what is missing, builds Lumivue and starts it with the given arguments.
# The arguments are passed on as given, so relative paths are read from where you are.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/scripts/deps.sh"
"$here/scripts/build.sh"
exec "$here/build/bin/lumivue" "$@"
