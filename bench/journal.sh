#!/usr/bin/env bash
# The recorder over 30,000 lines: median time per line, and the first and
# last thousand lines' medians, to show it stays flat as the journal grows.
# Then a journal of 5,000 lines saved as the program saves it (companion and
# atomic replace, in the temporary folder) and reopened (targets 20 ms each).
set -euo pipefail
"$PEDAVIN_BUILD/bin/bench-journal" 30000 5000
