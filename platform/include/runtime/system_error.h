// This system's errno values in the platform's error codes, for every layer that reports one.
#pragma once

#include "win32/types.h"

namespace runtime {

// ERROR_SUCCESS for 0; a failure this system has no closer code for is ERROR_GEN_FAILURE.
DWORD SystemErrorFromErrno(int error);

}  // namespace runtime
