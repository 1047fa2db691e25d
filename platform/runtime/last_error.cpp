// The calling thread's last error, and what this system's errno values are in the platform's codes.
#include <cerrno>

#include "runtime/system_error.h"
#include "win32/error.h"

namespace {

// One value per thread, so one thread's SetLastError never shows in another's GetLastError; each
// thread starts at ERROR_SUCCESS.
thread_local DWORD last_error = ERROR_SUCCESS;

}  // namespace

DWORD WINAPI GetLastError(void) { return last_error; }

void WINAPI SetLastError(DWORD dwErrCode) { last_error = dwErrCode; }

namespace runtime {

// errno 0 gives ERROR_SUCCESS; any errno not listed gives ERROR_GEN_FAILURE, so a nonzero errno
// never reads as success.
DWORD SystemErrorFromErrno(int error) {
  switch (error) {
    case 0: return ERROR_SUCCESS;
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM: return ERROR_ACCESS_DENIED;
    case EISDIR: return ERROR_DIRECTORY_NOT_SUPPORTED;
    case ELOOP: return ERROR_CANT_RESOLVE_FILENAME;
    case EROFS: return ERROR_WRITE_PROTECT;
    // Running out of space and running over a quota both read as a full disk.
    case ENOSPC:
    case EDQUOT: return ERROR_DISK_FULL;
    case EWOULDBLOCK: return ERROR_SHARING_VIOLATION;
    case ENOEXEC: return ERROR_BAD_FORMAT;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case EFBIG: return ERROR_FILE_TOO_LARGE;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    default: return ERROR_GEN_FAILURE;
  }
}

}  // namespace runtime
