#!/usr/bin/env bash
# Runs a command in a private D-Bus session, where the AT-SPI bus and its
# registry start on demand (at-spi2-core's D-Bus services): assistive
# technology clients and the program under test meet there, never on the
# desktop's own bus.
set -euo pipefail
unset AT_SPI_BUS_ADDRESS NO_AT_BRIDGE GTK_A11Y
exec dbus-run-session -- "$@"
