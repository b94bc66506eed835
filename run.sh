#!/usr/bin/env bash
# Installs what is missing, builds Lumivue and starts it with the given arguments.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
scripts/build.sh
exec build/bin/lumivue "$@"
