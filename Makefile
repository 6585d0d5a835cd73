# Pomelu: `make run` plays, `make test` checks. Both install what is missing first.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# `make run` opens the title screen; `make run ARGS="--scene Gameplay"` picks another scene or flags.
ARGS ?=

.PHONY: deps configure build run test bench fuzz sanitize clean

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS) > /dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@$(BUILD_DIR)/app/pomelu $(ARGS)

test: build
	@cd $(BUILD_DIR) && SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD_DIR)/bench/bench_*; do [ -x "$$b" ] && "$$b" --benchmark_counters_tabular=true; done; true

sanitize: deps
	@cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DPOMELU_SANITIZE=ON > /dev/null
	@cmake --build build-sanitize -j $(JOBS)
	@cd build-sanitize && SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD_DIR) build-sanitize build-fuzz

# Save-parser fuzzing with libFuzzer (clang++), bounded by FUZZ_TIME seconds; corpus grows in build-fuzz/corpus.
FUZZ_TIME ?= 60
FUZZ_SRCS = $(wildcard platform/core/*.cpp platform/time/*.cpp platform/text/*.cpp platform/async/*.cpp) \
	platform/io/Log.cpp platform/io/Files.cpp platform/data/Json.cpp platform/data/Record.cpp \
	core/SharedInstance.cpp persistence/SaveData.cpp persistence/SaveManager.cpp persistence/SaveFile.cpp

build-fuzz/fuzz_save_parser: fuzz/fuzz_save_parser.cpp $(FUZZ_SRCS)
	@mkdir -p build-fuzz
	clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -I. $(FUZZ_SRCS) fuzz/fuzz_save_parser.cpp -lfmt -lpthread -o $@

fuzz: build-fuzz/fuzz_save_parser
	@mkdir -p build-fuzz/corpus
	build-fuzz/fuzz_save_parser -max_total_time=$(FUZZ_TIME) build-fuzz/corpus fuzz/corpus
