# Sourced by tools/test, tools/test-browser and tools/test-stability, from the
# top of the tree: the test command's build of the tests, in build/test.

# What the build/test suite needs besides the build itself: valgrind for the
# memcheck tests, libfaketime for the e2e tests' pinned clock, python3 and the
# Hershey data to regenerate the font, SDL2 for the window programs.
TEST_BUILD_PACKAGES="g++ cmake make zlib1g-dev libgtest-dev valgrind libfaketime python3 hershey-fonts-data libsdl2-dev"

# Configures build/test from its preset (CMakePresets.json): the tests on,
# warnings as errors, every other option set, so another tool's build never
# changes what is built here.
configure_test_build() {
  cmake --preset test >/dev/null
}
