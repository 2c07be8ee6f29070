# shellcheck shell=bash disable=SC2034
# The window's stored place and size on the screen, as the shell tests hold the window to it;
# sourced. tests/support/StoredPlace.h has the same for the C++ tests.
readonly FORM_LEFT=164 FORM_TOP=149 FORM_WIDTH=522 FORM_HEIGHT=241
