# Entry points for people and CI. Every target runs setup and an incremental build first.
JOBS    ?= $(shell nproc)
BUILD   ?= build
ASAN    ?= build-asan
FUZZ    ?= build-fuzz
FUZZ_SECONDS  ?= 60
FUZZ_PARALLEL ?= 4
CMAKE_FLAGS ?=
export SDL_AUDIODRIVER ?= dummy

.PHONY: all setup build build-asan run test test-fast test-sanitize bench soak fuzz server clean

all: build

setup:
	@bash scripts/setup

$(BUILD)/build.ninja:
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS) >/dev/null

build: setup $(BUILD)/build.ninja
	@cmake --build $(BUILD) -j $(JOBS)

# -O1 with line tables only: sanitizer reports keep file and line, and the build costs about half
# of a full -O2 -g one (it matters on a 2-core CI machine).
$(ASAN)/build.ninja:
	@cmake -S . -B $(ASAN) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1" \
	  -DRUCKUS_SANITIZE=ON -DRUCKUS_BENCH=OFF $(CMAKE_FLAGS) >/dev/null

build-asan: setup $(ASAN)/build.ninja
	@cmake --build $(ASAN) -j $(JOBS)

# The game: a window where a display exists, otherwise a headless run that prints what it does.
run: build
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then $(BUILD)/bin/ruckus $(ARGS); \
	else SDL_VIDEODRIVER=offscreen $(BUILD)/bin/ruckus --headless --autoplay --races 1 --speed 20 $(ARGS); fi

server: build
	@$(BUILD)/bin/ruckus-server $(ARGS)

# All tests, then the same tests again under the sanitizers.
test: test-fast test-sanitize

# Tests never touch the player's own profile: a test that forgets its own data folder writes here.
test-fast: build
	@mkdir -p $(BUILD)/test-data
	@cd $(BUILD) && RUCKUS_DATA_DIR=$(CURDIR)/$(BUILD)/test-data SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen ctest -j $(JOBS) --output-on-failure --timeout 300

test-sanitize: build-asan
	@mkdir -p $(ASAN)/test-data
	@cd $(ASAN) && RUCKUS_DATA_DIR=$(CURDIR)/$(ASAN)/test-data SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen \
	  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest -j $(JOBS) --output-on-failure --timeout 600 -LE nosanitize

# Every benchmark, then one table of all their figures next to their goals (also $(BUILD)/bench.json).
# A benchmark that fails is named at the end; the others still run and the table still comes.
bench: build
	@rm -f $(BUILD)/bench-figures.jsonl; failed=""; \
	for b in $(BUILD)/bin/bench_*; do echo "== $$(basename $$b)"; \
	  RUCKUS_BENCH_FIGURES=$(CURDIR)/$(BUILD)/bench-figures.jsonl SDL_VIDEODRIVER=offscreen $$b || failed="$$failed $$(basename $$b)"; \
	done; \
	$(BUILD)/bin/figures_table $(BUILD)/bench-figures.jsonl $(BUILD)/bench.json; \
	if [ -n "$$failed" ]; then echo "failed:$$failed"; exit 1; fi

# Long runs that do not fit in `make test`: 100 clients in ten rooms for 10 minutes against one
# server, then the network fault runs in real time, three rounds each (they need root for their
# network namespaces and skip without it).
soak: build
	@mkdir -p $(BUILD)/test-data
	@cd $(BUILD) && RUCKUS_DATA_DIR=$(CURDIR)/$(BUILD)/test-data SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen ./bin/test_soak
	@cd $(BUILD) && RUCKUS_DATA_DIR=$(CURDIR)/$(BUILD)/test-data SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen \
	  RUCKUS_FAULT_RATE=1 RUCKUS_FAULT_RACES=3 ./bin/test_integration --gtest_filter='NetworkFaults.*'

# The libFuzzer targets (clang), each for FUZZ_SECONDS, FUZZ_PARALLEL at once; FUZZ_TARGETS picks
# some (see scripts/fuzz). Exits non-zero when a target finds anything.
fuzz: setup
	@bash scripts/fuzz --build $(FUZZ) --seconds $(FUZZ_SECONDS) --parallel $(FUZZ_PARALLEL) --jobs $(JOBS) $(FUZZ_TARGETS)

clean:
	rm -rf $(BUILD) $(ASAN) $(FUZZ)
