# Tessera: the two everyday commands.
#   make play   install what is missing, build, start the game
#   make test   install what is missing, build, run every test
BUILD ?= build
JOBS  ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: deps build play test bench fuzz install package clean

deps:
	@bash scripts/install-deps

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	./$(BUILD)/tessera $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	./$(BUILD)/tessera_bench

# Runs every fuzzing harness for FUZZ_SECONDS each (clang's libFuzzer, its own build tree).
FUZZ_SECONDS ?= 60
fuzz: deps
	@bash scripts/run-fuzz $(FUZZ_SECONDS)

# Installs into PREFIX (default /usr/local); `make package` builds a Debian package.
PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

package: build
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD)
