/* The private-profile (INI) file service. Strings are UTF-8 on this side; the file is code page
 * 932 text, converted at every call ("?" stands for a character the code page lacks).
 *
 * A bare file name ("ringshift.ini") reaches one file per user, <config>/<stem>/<name>, where
 * <config> is $XDG_CONFIG_HOME or else ~/.config. Until that file exists, reads see the default
 * copy shipped beside the program (or in ../share/<stem>/ from it), and the first write starts the
 * user's file from that copy; the program's folder is never written. An absolute name is used as
 * given; a relative name with a folder in it reaches no file.
 *
 * Section and key names match without regard to ASCII letter case or the blanks at their ends;
 * values come back without the blanks at their ends. Every call reads the file anew. */
#ifndef WIN32_PROFILE_H
#define WIN32_PROFILE_H

#include "win32/types.h"

WIN32_BEGIN_DECLS

/* The value read as an optional sign and leading decimal digits (none read 0); nDefault only
 * when the file, the section or the key is missing. */
WIN32_API UINT WINAPI GetPrivateProfileIntA(LPCSTR lpAppName, LPCSTR lpKeyName, INT nDefault,
                                            LPCSTR lpFileName);
/* Copies the value, or lpDefault when it is missing, cut to nSize - 1 bytes without splitting a
 * character, and a NUL; returns the bytes copied before the NUL. A null section or key reads as
 * missing (listing names is not offered); a null buffer or a size of 0 receives nothing. */
WIN32_API DWORD WINAPI GetPrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault,
                                                LPSTR lpReturnedString, DWORD nSize, LPCSTR lpFileName);
/* Sets the key, changing only its line (or adding it at the end of its section, or the section
 * at the end of the file). The value is cut at a line break and stored without the blanks at its
 * ends. The write is atomic and locked against other writers. Fails (FALSE) for a null argument
 * (deleting is not offered) and for names that would break the file: a section name with "]", a
 * key with "=" or starting with "[" or ";", either with a line break. */
WIN32_API BOOL WINAPI WritePrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString,
                                                 LPCSTR lpFileName);

WIN32_END_DECLS

#endif
