# Sourced from the top of the checkout: Debian's hardening flags for a
# release build, as CMake settings in the array release_flags. The build in
# build/ and the package's own build take the same, so the tests' package,
# packed from build/, is the package a user makes. No -g: the package's
# programs are stripped, and -g changes no code. The flags name the current
# folder (-ffile-prefix-map), which is why this is sourced from the top of
# the checkout: they stay the same wherever the caller was started, and
# nothing is rebuilt for it.
release_flag() {
  DEB_BUILD_MAINT_OPTIONS=hardening=+all DEB_CFLAGS_MAINT_STRIP=-g DEB_CXXFLAGS_MAINT_STRIP=-g \
    dpkg-buildflags --get "$1"
}
release_flags=(
  "-DCMAKE_C_FLAGS=$(release_flag CFLAGS) $(release_flag CPPFLAGS)"
  "-DCMAKE_CXX_FLAGS=$(release_flag CXXFLAGS) $(release_flag CPPFLAGS)"
  "-DCMAKE_EXE_LINKER_FLAGS=$(release_flag LDFLAGS)"
)
unset -f release_flag
