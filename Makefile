# Frostdig: `make run` plays the game, `make test` runs every test.
# Both install missing Debian packages first, then configure and build.
BUILD      ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS       ?= $(shell nproc)
# Empty: a build folder keeps the generator it was configured with; a new one gets Ninja when
# the install step has brought it, else Unix Makefiles. Decided in the recipe, after deps ran.
GENERATOR  :=

.PHONY: deps configure build run test sanitize bench balance package clean web serve-web test-web

deps:
	@bash scripts/install-deps.sh

configure: deps
	@gen='$(GENERATOR)'; \
	[ -n "$$gen" ] || gen=$$(sed -n 's/^CMAKE_GENERATOR:INTERNAL=//p' $(BUILD)/CMakeCache.txt 2>/dev/null); \
	[ -n "$$gen" ] || { command -v ninja >/dev/null 2>&1 && gen=Ninja || gen='Unix Makefiles'; }; \
	cmake -S . -B $(BUILD) -G "$$gen" -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/frostdig $(ARGS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 240

# The same tests under AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize:
	@$(MAKE) --no-print-directory test BUILD=build-asan BUILD_TYPE=Asan

bench: build
	@for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

# Three seeds of a 100-day campaign with each autoplayer strategy, drawn as plots in $(BUILD)/balance/.
balance: build
	@bash scripts/balance.sh $(BUILD)

# frostdig_<version>_<arch>.deb and frostdig-server_<version>_<arch>.deb in $(BUILD)/packages.
package: build
	@bash scripts/make-package.sh $(BUILD) $(JOBS)

# The browser build (WebAssembly, emscripten) in build-web/, its local server and its test in
# headless Chromium. The libraries it needs are built once into ~/.cache/frostdig-web.
WEB_BUILD ?= build-web
web: configure
	@JOBS=$(JOBS) bash scripts/build-web.sh $(BUILD) $(WEB_BUILD)

serve-web: web
	@node web/tools/serve.js --root $(WEB_BUILD)

test-web: web
	@bash scripts/test-web.sh $(BUILD) $(WEB_BUILD)

clean:
	rm -rf build build-asan build-web
