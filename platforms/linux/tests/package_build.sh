#!/usr/bin/env bash
# The Debian package the other package tests check, made once from these
# sources: this test is their CTest fixture (see CMakeLists.txt), and they
# unpack what it makes.
set -u
source "${VOREX_SOURCE_DIR:?}/platforms/linux/tests/package_checks.sh"
package_make
finish
