/* System error codes returned by the registry functions and by the program start. */
#ifndef WIN32_ERROR_H
#define WIN32_ERROR_H

#define ERROR_SUCCESS 0L
#define ERROR_FILE_NOT_FOUND 2L
#define ERROR_PATH_NOT_FOUND 3L
#define ERROR_ACCESS_DENIED 5L
#define ERROR_INVALID_HANDLE 6L
#define ERROR_BAD_FORMAT 11L
#define ERROR_INVALID_PARAMETER 87L
#define ERROR_MORE_DATA 234L

#endif
