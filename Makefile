# Thin wrapper around CMake. `make run` and `make test` install what they need first.
JOBS ?= $(shell nproc)
RELEASE_DIR := build/release
TEST_DIR := build/test
BENCH_DIR := build/bench
FUZZ_DIR := build/fuzz
PACKAGE_DIR := build/package
FUZZ_SECONDS ?= 60

.PHONY: deps run build test bench fuzz package clean

deps:
	@scripts/install-deps

build: deps
	cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPAGEWICK_TESTS=OFF
	cmake --build $(RELEASE_DIR) -j $(JOBS)

run: build
	$(RELEASE_DIR)/pagewick

test: deps
	cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPAGEWICK_SANITIZE=ON -DPAGEWICK_WERROR=ON -DPAGEWICK_BENCH=ON
	cmake --build $(TEST_DIR) -j $(JOBS)
	cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B $(BENCH_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DPAGEWICK_TESTS=OFF -DPAGEWICK_BENCH=ON
	cmake --build $(BENCH_DIR) -j $(JOBS)
	bench/run-all $(BENCH_DIR)

# A .deb of the program, built in Release with Debian's hardening flags, into build/package.
package: deps
	CXXFLAGS="$$(dpkg-buildflags --get CPPFLAGS) $$(dpkg-buildflags --get CXXFLAGS)" \
	LDFLAGS="$$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get LDFLAGS)" \
	cmake -S . -B $(PACKAGE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DPAGEWICK_TESTS=OFF -DCMAKE_INSTALL_PREFIX=/usr
	cmake --build $(PACKAGE_DIR) -j $(JOBS)
	cd $(PACKAGE_DIR) && cpack -G DEB
	@echo "Built: $$(ls $(PACKAGE_DIR)/pagewick_*.deb)"

# Each fuzz target runs for FUZZ_SECONDS (default 60); clang and libFuzzer come with deps.
fuzz: deps
	cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DPAGEWICK_TESTS=OFF -DPAGEWICK_FUZZ=ON
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target $$(cd tests/fuzz && ls fuzz_*.cpp | sed 's/\.cpp$$//')
	FUZZ_SECONDS=$(FUZZ_SECONDS) tests/fuzz/run-all $(FUZZ_DIR)

# Removes what the builds made. The program run from build/ keeps its documents in
# ~/.local/share/Pagewick; a page saved into build/ by hand (*.htm, *.html) is kept all the same.
clean:
	@if [ -d build ]; then \
	  find build \( -type f -o -type l \) ! -name '*.htm' ! -name '*.html' -delete; \
	  find build -depth -type d -empty -delete; \
	fi
	@if [ -d build ]; then echo "Kept these pages in build/:"; find build -type f; fi
