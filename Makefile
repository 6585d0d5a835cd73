# Pomelu: `make run` plays, `make test` checks. Both install what is missing first.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# `make run` opens the title screen; `make run ARGS="--scene Gameplay"` picks another scene or flags.
ARGS ?=

.PHONY: deps configure build run test bench fuzz sanitize clean web web-serve
# The browser build (`make web`): Debian's emscripten, libraries built from Debian's source packages
# into $(WEB_DIR)/deps (once; later builds reuse them).
WEB_DIR ?= build-web
# Debian's emscripten runs its tools with the node on PATH; Debian's module folder holds node-acorn.
WEB_ENV = NODE_PATH=/usr/share/nodejs JOBS=$(JOBS)

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS) > /dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# The desktop sign-in is simulated: the first `make run` gives the player's data folder its own client
# settings (scripts/taptap-dev-config leaves an existing taptap.json alone), so the title admits a player.
run: build
	@if [ -z "$$POMELU_TAPTAP_CLIENT_ID" ]; then scripts/taptap-dev-config 2>/dev/null || true; fi
	@$(BUILD_DIR)/app/pomelu $(ARGS)

# The checks build with warnings as errors (there are none; a new one fails CI). The browser version is
# built too and played in headless Chromium (the WebPlaythrough tests, one at a time).
test: CMAKE_FLAGS += -DPOMELU_WERROR=ON -DPOMELU_WEB_TESTS=ON -DPOMELU_WEB_BUILD_DIR=$(abspath $(WEB_DIR))
test: build web
	@cd $(BUILD_DIR) && SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy ctest --output-on-failure -j $(JOBS)

web:
	@scripts/install-deps --web
	@$(WEB_ENV) POMELU_WEB_DEPS=$(abspath $(WEB_DIR))/deps scripts/build-web-deps
	@$(WEB_ENV) emcmake cmake -S . -B $(WEB_DIR) -DCMAKE_BUILD_TYPE=Release -DPOMELU_WERROR=ON \
		-DPOMELU_WEB_DEPS=$(abspath $(WEB_DIR))/deps/prefix > /dev/null
	@$(WEB_ENV) cmake --build $(WEB_DIR) -j $(JOBS)

# Serves the browser build on 127.0.0.1:8080 (scripts/web-serve --help: a phone on the same network).
web-serve: web
	@scripts/web-serve --port 8080 $(WEB_DIR)

# Every benchmark runs; the target fails when any of them does. Then the whole program: a headless
# run, the idle window where Xvfb is installed, the Godot peer where it is installed, and the browser
# build where `make web` built it. The table of figures comes last.
bench: build
	@status=0; rm -f $(BUILD_DIR)/bench/*.json; for b in $(BUILD_DIR)/bench/bench_*; do \
		[ -x "$$b" ] || continue; \
		"$$b" --benchmark_counters_tabular=true --benchmark_out="$$b.json" --benchmark_out_format=json \
			|| { echo "$$b failed" >&2; status=1; }; \
	done; \
	MEASURE_JSON=$(BUILD_DIR)/bench/headless.json scripts/measure-headless $(BUILD_DIR) 600 || status=1; \
	if command -v Xvfb >/dev/null; then \
		MEASURE_JSON=$(BUILD_DIR)/bench/window.json scripts/measure-window $(BUILD_DIR) 20 || status=1; \
	fi; \
	if command -v godot3-server >/dev/null && [ -x "$${POMELU_PEER_DIR:-../shared/peers/godot-room}/run.sh" ]; then \
		MEASURE_JSON=$(BUILD_DIR)/bench/peer.json scripts/measure-peer $(BUILD_DIR) 5 || status=1; \
	fi; \
	if command -v chromium >/dev/null && [ -f $(WEB_DIR)/pomelu.wasm ]; then \
		MEASURE_JSON=$(BUILD_DIR)/bench/web.json NATIVE_BUILD=$(BUILD_DIR) scripts/measure-web $(WEB_DIR) || status=1; \
	fi; \
	$(BUILD_DIR)/bench/bench-table $(BUILD_DIR)/bench/*.json; exit $$status

sanitize: deps
	@cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DPOMELU_SANITIZE=ON > /dev/null
	@cmake --build build-sanitize -j $(JOBS)
	@cd build-sanitize && SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp ctest --output-on-failure -j $(JOBS)

# The browser libraries in $(WEB_DIR)/deps stay (scripts/build-web-deps builds them again only when gone).
clean:
	rm -rf $(BUILD_DIR) build-sanitize build-fuzz
	[ ! -d $(WEB_DIR) ] || find $(WEB_DIR) -mindepth 1 -maxdepth 1 ! -name deps -exec rm -rf {} +

# Save-parser fuzzing with libFuzzer (clang++), bounded by FUZZ_TIME seconds; corpus grows in build-fuzz/corpus.
FUZZ_TIME ?= 60

fuzz: deps
	@cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPOMELU_FUZZ=ON -DPOMELU_BUILD_TESTS=OFF > /dev/null
	@cmake --build build-fuzz -j $(JOBS) --target fuzz_save_parser
	@mkdir -p build-fuzz/corpus
	build-fuzz/fuzz/fuzz_save_parser -max_total_time=$(FUZZ_TIME) build-fuzz/corpus fuzz/corpus
