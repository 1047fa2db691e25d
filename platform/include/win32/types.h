/* Basic types of the system interface, with the sizes the callers declare. */
#ifndef WIN32_TYPES_H
#define WIN32_TYPES_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
#define WIN32_EXTERN_C extern "C"
#define WIN32_BEGIN_DECLS extern "C" {
#define WIN32_END_DECLS }
#else
#define WIN32_EXTERN_C
#define WIN32_BEGIN_DECLS
#define WIN32_END_DECLS
#endif

/* Functions of the platform library are visible to every module. */
#define WIN32_API __attribute__((visibility("default")))
#define WINAPI

typedef int32_t BOOL;
typedef uint8_t BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef uint32_t UINT;
typedef int32_t INT;
typedef uint32_t ULONG;
typedef uint32_t COLORREF;
typedef char CHAR;
typedef const char* LPCSTR;
typedef char* LPSTR;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef BYTE* LPBYTE;
typedef DWORD* LPDWORD;
typedef uintptr_t UINT_PTR;
typedef intptr_t LONG_PTR;

#define TRUE 1
#define FALSE 0

/* Handles are opaque pointers whose values are small integers handed out by the layer that owns
 * them; a null handle is the failure value. */
#define WIN32_DECLARE_HANDLE(name) typedef struct name##__* name
WIN32_DECLARE_HANDLE(HDC);
WIN32_DECLARE_HANDLE(HPALETTE);
WIN32_DECLARE_HANDLE(HBRUSH);
WIN32_DECLARE_HANDLE(HINSTANCE);
WIN32_DECLARE_HANDLE(HRSRC);
WIN32_DECLARE_HANDLE(HKEY);
typedef void* HGDIOBJ;
typedef void* HGLOBAL;
typedef void* HLOCAL;
typedef HINSTANCE HMODULE;

#define MAKEINTRESOURCEA(i) ((LPSTR)(uintptr_t)(WORD)(i))
#define IS_INTRESOURCE(p) (((uintptr_t)(p) >> 16) == 0)
#define RGB(r, g, b) ((COLORREF)(((BYTE)(r)) | ((WORD)((BYTE)(g)) << 8) | (((DWORD)(BYTE)(b)) << 16)))

#endif
