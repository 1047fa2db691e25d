/* The private-profile (INI) file service. Strings are UTF-8 on this side; the file is code page
 * 932 text. A bare file name reaches one file per user in the user's configuration folder. */
#ifndef WIN32_PROFILE_H
#define WIN32_PROFILE_H

#include "win32/types.h"

WIN32_BEGIN_DECLS

WIN32_API UINT WINAPI GetPrivateProfileIntA(LPCSTR lpAppName, LPCSTR lpKeyName, INT nDefault,
                                            LPCSTR lpFileName);
WIN32_API DWORD WINAPI GetPrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault,
                                                LPSTR lpReturnedString, DWORD nSize, LPCSTR lpFileName);
WIN32_API BOOL WINAPI WritePrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString,
                                                 LPCSTR lpFileName);

WIN32_END_DECLS

#endif
