#!/usr/bin/env bash
# Builds Dayvane and starts it on a scratch copy of the sample events, so nothing in
# examples/ is changed by what you try.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scratch=$(mktemp -d "${TMPDIR:-/tmp}/dayvane-sample.XXXXXX")
cp examples/dayvane.ini examples/events.dat "$scratch/"
echo "Starting Dayvane in $scratch"
cd "$scratch"
exec "$OLDPWD/build/dayvane"
