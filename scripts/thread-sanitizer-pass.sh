#!/usr/bin/env bash
# The modules that run work on other threads, and scenarios that take
# screenshots, built and run under ThreadSanitizer: any data race fails.
#   scripts/thread-sanitizer-pass.sh BUILD_DIR JOBS
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dir=${1:-$root/build-tsan}
jobs=${2:-$(nproc)}

# The worker pool and the main-thread queue (base), the band renderer and
# the scene capture (render), the decoders, the PNG band encoder and the
# texture cache's loads (image), the HTTP client and the asset update
# (network, assets), the loading scene's picture and sprite-sheet loaders
# (app).
programs=(engine_base_tests engine_render_tests engine_image_tests engine_network_tests engine_assets_tests
          game_app_tests)
scenarios='^scenario\.(screenshot_popup|studio_road|default|loading_asset_update)$'

cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOOTH_THREAD_SANITIZE=ON \
  -DTOOTH_BENCHMARKS=OFF >/dev/null
cmake --build "$dir" -j "$jobs" --target "${programs[@]}" tooth_host resources
labels="^($(IFS='|'; echo "${programs[*]}"))\$"
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 ${TSAN_OPTIONS:-}"
cd "$dir"
ctest --output-on-failure -j "$jobs" --timeout 300 -L "$labels"
ctest --output-on-failure -j "$jobs" --timeout 300 -R "$scenarios"
