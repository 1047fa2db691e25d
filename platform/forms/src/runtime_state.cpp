/*
 * Gives the process's single RuntimeState, built on first use.
 */
#include "runtime_state.h"

namespace forms::detail {

RuntimeState& TheRuntime() {
  static RuntimeState state;
  return state;
}

}  // namespace forms::detail
