#!/usr/bin/env bash
# The shell tests' ticket checks (ticket_problem and is_ascending in tests/e2e/e2e-lib.sh) read a
# ticket through tremalux-ticket-check as the C++ suites do: each rule reaches the checker, and a
# checker that cannot run or cannot read its arguments lets no ticket pass.
#
#   ticket-check-test.sh TICKET-CHECK
set -uo pipefail
export E2E_TICKET_CHECK=${1:?usage: $0 TICKET-CHECK}
# shellcheck source=../e2e/e2e-lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/e2e-lib.sh"

failed=0
# expect WANT LINE COUNT MAXIMUM ORDER: WANT is "right" (no problem) or "wrong".
expect() {
  local want=$1 problem
  shift
  problem=$(ticket_problem "$@")
  if { [ "$want" = right ] && [ -n "$problem" ]; } || { [ "$want" = wrong ] && [ -z "$problem" ]; }; then
    echo "FAIL: ticket_problem '$1' $2 $3 $4 should find the ticket $want; it says: '$problem'" >&2
    failed=1
  else
    echo "ok: '$1' $2 $3 $4 is $want${problem:+: $problem}"
  fi
}
expect right " 1- 9-10-49" 4 49 ordered
expect wrong " 9- 3" 2 49 ordered
expect right " 9- 3" 2 49 any
expect right " 9- 3" 2 49 unordered
expect wrong " 1- 2" 3 49 ordered
expect wrong "50- 1" 2 49 any
expect wrong " 5- 5" 2 49 any
expect wrong "07- 5" 2 49 any
expect wrong " 1- 2" 2 49 sorted
E2E_TICKET_CHECK=/nonexistent/tremalux-ticket-check expect wrong " 1- 2" 2 49 any
E2E_TICKET_CHECK='' expect wrong " 1- 2" 2 49 any

is_ascending " 3- 9-45" || { echo "FAIL: ' 3- 9-45' is ascending" >&2; failed=1; }
! is_ascending "45- 3- 9" || { echo "FAIL: '45- 3- 9' is not ascending" >&2; failed=1; }
exit "$failed"
