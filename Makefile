# vesk: `make play` installs what is missing, builds and starts the game;
# `make test` does the same and runs every test.
BUILD ?= build
ASAN_BUILD ?= build-asan
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps configure build play test sanitize bench fuzz clean regen regen-check web web-deps serve-web test-web bench-web

all: build

deps:
	@bash tools/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j$(JOBS)

play: build
	./$(BUILD)/app/vesk

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS)

# The whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DVESK_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
	cmake --build $(ASAN_BUILD) -j$(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir $(ASAN_BUILD) --output-on-failure -j$(JOBS) -E '^shell/'

# The libFuzzer targets (clang), each run for FUZZ_SECONDS on its corpus in fuzz/corpus/.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
fuzz: deps
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DVESK_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
	cmake --build $(FUZZ_BUILD) -j$(JOBS) --target fuzz_targets
	bash fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

bench: deps
	cmake -S . -B build-bench -G Ninja -DVESK_BENCH=ON -DCMAKE_BUILD_TYPE=Release
	cmake --build build-bench -j$(JOBS)
	bash bench/run.sh build-bench

# Everything committed that a tool makes, made again from its sources: the
# flat's layout (content/flat/flat.yaml), every picture under content/art, the
# sound-effect list of the services, the room scene and the country names in each language (from Debian's
# ICU). Run after changing content/flat/*.yaml, content/settings/countries.yaml or tools/.
regen:
	/usr/bin/python3 tools/countries.py
	python3 tools/art/flat_layout.py
	python3 tools/art/views.py
	python3 tools/art/items.py
	python3 tools/art/ui.py
	python3 tools/art/ads_plain.py
	python3 tools/scenes/make_services.py
	python3 tools/scenes/make_hints.py
	python3 tools/scenes/make_room.py

# Fails when a committed generated file differs from what `make regen` makes.
regen-check: regen
	@if [ -n "$$(git status --porcelain --untracked-files=all -- content)" ]; then \
	  echo "generated files differ from what make regen makes (commit them):"; \
	  git status --porcelain --untracked-files=all -- content; git --no-pager diff --stat -- content; exit 1; \
	fi
	@echo "generated files are up to date"

# The game for web browsers: a static site in $(WEB_BUILD)/site (docs/web.md).
WEB_BUILD ?= build-web
WEB_PORT ?= 8080
web-deps:
	@bash tools/web/install-deps.sh

web: configure web-deps
	bash tools/web/build.sh $(BUILD) $(WEB_BUILD) $(JOBS)

serve-web:
	python3 tools/web/serve.py $(WEB_BUILD)/site $(WEB_PORT)

# The site played in headless Chromium with a phone's screen and touch.
test-web: web
	node tools/web/browser-test.js $(WEB_BUILD)

# The web budgets: download size, first frame, frame time, memory.
bench-web: web build
	node tools/web/browser-test.js $(WEB_BUILD) --bench --desktop $(BUILD)/app/vesk

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) build-bench $(FUZZ_BUILD) $(WEB_BUILD)
