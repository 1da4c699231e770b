#!/usr/bin/env bash
# Runs the browser tests against build-web/ (built by scripts/web.sh). Installs puppeteer-core,
# pinned by package-lock.json, into tests/web/node_modules (it downloads no browser: Debian's
# chromium is used), and builds the native level tool whose solver gives the taps.
set -euo pipefail
cd "$(dirname "$0")"
if ! cmp -s package-lock.json node_modules/.installed-lock.json 2>/dev/null; then
    PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
    cp package-lock.json node_modules/.installed-lock.json
fi
if [[ -z ${LUMORA_LEVELS_TOOL:-} && ! -x ../../build/lumora-levels ]]; then
    (cd ../.. && bash scripts/deps.sh && cmake --preset dev >/dev/null &&
        cmake --build --preset dev --target lumora-levels)
fi
exec node --test --test-concurrency=1 ./*.test.mjs
