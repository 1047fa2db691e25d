/* System error codes, returned by the registry functions and by the program start, and the
 * calling thread's last error, which the functions that return only success or failure set when
 * they fail (the private-profile writes). */
#ifndef WIN32_ERROR_H
#define WIN32_ERROR_H

#include "win32/types.h"

#define ERROR_SUCCESS 0L
#define ERROR_FILE_NOT_FOUND 2L
#define ERROR_PATH_NOT_FOUND 3L
#define ERROR_ACCESS_DENIED 5L
#define ERROR_INVALID_HANDLE 6L
#define ERROR_NOT_ENOUGH_MEMORY 8L
#define ERROR_BAD_FORMAT 11L
#define ERROR_WRITE_PROTECT 19L
#define ERROR_GEN_FAILURE 31L
#define ERROR_SHARING_VIOLATION 32L
#define ERROR_INVALID_PARAMETER 87L
#define ERROR_DISK_FULL 112L
#define ERROR_FILENAME_EXCED_RANGE 206L
#define ERROR_FILE_TOO_LARGE 223L
#define ERROR_MORE_DATA 234L
#define ERROR_DIRECTORY_NOT_SUPPORTED 336L
#define ERROR_FILE_INVALID 1006L
#define ERROR_REGISTRY_IO_FAILED 1016L
#define ERROR_NO_UNICODE_TRANSLATION 1113L
#define ERROR_CANT_RESOLVE_FILENAME 1921L

WIN32_BEGIN_DECLS

/* The last error set on the calling thread; a function that succeeds leaves it as it was. */
WIN32_API DWORD WINAPI GetLastError(void);
WIN32_API void WINAPI SetLastError(DWORD dwErrCode);

WIN32_END_DECLS

#endif
