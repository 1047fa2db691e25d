/* The private-profile (INI) file service. Strings are UTF-8 on this side; the file is code page
 * 932 text, converted at every call ("?" stands for a character the code page lacks).
 *
 * A bare file name ("ringshift.ini") reaches one file per user, <config>/<stem>/<name>, where
 * <config> is $XDG_CONFIG_HOME or else ~/.config. Until that file exists, reads see the default
 * copy shipped beside the program (or in ../share/<stem>/ from it), and the first write starts the
 * user's file from that copy; the program's folder is never written. "\" separates folders as "/"
 * does: an absolute name is used as given, and a relative name with a folder in it (".\games.ini")
 * is taken from the current folder; a name that starts with "/" is a path of this system, used as
 * it is, "\" and all. An empty name, a bare "." or "..", and a name ending in a
 * separator reach no file.
 *
 * Lines may end in CR LF, LF or CR. Section and key names match without regard to ASCII letter
 * case or the blanks at their ends; values come back without the blanks at their ends and without
 * one pair of matching quotes (" or ') around the whole value. Every call reads the file anew.
 * Only a regular file of at most 64 MiB is read; anything else reads as missing.
 *
 * Writes are atomic (a reader sees the old file or the new one, never a part) and locked against
 * writers in other processes; a new file ends its lines in LF, an existing one keeps its own line
 * ends. A write fails (FALSE) and sets the last error: ERROR_INVALID_PARAMETER for a null section
 * or file name, a name that reaches no file, names that would break the file (a section name with
 * "]", a key with "=" or starting with "[" or ";", either with a line break), and a file that is no
 * regular file; ERROR_ACCESS_DENIED when the file exists and this user may not write it, or its
 * folder cannot be written; ERROR_WRITE_PROTECT on a read-only file system; ERROR_DISK_FULL;
 * ERROR_FILE_TOO_LARGE beyond 64 MiB; ERROR_SHARING_VIOLATION when another writer has held the file
 * for 5 seconds; ERROR_GEN_FAILURE for any other failure. A failed write leaves the file as it
 * was. */
#ifndef WIN32_PROFILE_H
#define WIN32_PROFILE_H

#include "win32/error.h"
#include "win32/types.h"

WIN32_BEGIN_DECLS

/* The value read as an optional sign and leading decimal digits (none read 0), as a 32-bit number:
 * exact from -2147483648 (returned in two's complement) to 4294967295, the nearer of those ends
 * beyond them; nDefault only when the file, the section or the key is missing (or a name is null). */
WIN32_API UINT WINAPI GetPrivateProfileIntA(LPCSTR lpAppName, LPCSTR lpKeyName, INT nDefault, LPCSTR lpFileName);
/* Copies the value, or lpDefault without the blanks at its end when the value is missing, cut to
 * nSize - 1 bytes without splitting a character, and a NUL; returns the bytes copied before the
 * NUL. A null buffer or a size of 0 receives nothing.
 *
 * With lpAppName null it lists every section name instead, and with lpKeyName null every key name
 * of the section (lpDefault is not used): each name once, in the file's order, ended by a NUL, and
 * the list by a second NUL; the result counts the bytes before that last NUL. When the list does
 * not fit, it is cut after nSize - 2 bytes (the last name cut, never inside a character), ended by
 * two NULs, and the result is nSize - 2. A missing file or section lists nothing; an empty name is
 * never listed, as it would end the list. */
WIN32_API DWORD WINAPI GetPrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault,
                                                LPSTR lpReturnedString, DWORD nSize, LPCSTR lpFileName);
/* Sets the key, changing only its line (or adding it at the end of its section, or the section
 * at the end of the file). The value is cut at a line break and stored without the blanks at its
 * ends. With lpString null the key is deleted instead (every line of it in the section that reads
 * search), and with lpKeyName null the whole section (every section of that name, from its header
 * to its last line that is neither blank nor a comment); deleting what is not there succeeds and
 * writes nothing. */
WIN32_API BOOL WINAPI WritePrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString,
                                                 LPCSTR lpFileName);

WIN32_END_DECLS

#ifdef __cplusplus
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace profile {

/* A line of a profile file as reads walk it: a section header, a key, a blank line or comment, or
 * anything else (which reads ignore). */
struct ProfileLine {
  enum class Kind { kBlankOrComment, kSection, kKey, kOther };
  Kind kind = Kind::kOther;
  std::string name;  /* the section's or key's name without the blanks at its ends; empty otherwise */
  std::string text;  /* the whole line without its line break */
  std::string bytes; /* the same line as stored, in code page 932 */
};

/* A profile file read once: the file a name leads to, located, read and fallen back to a shipped
 * copy exactly as every read call does it. It answers as GetPrivateProfileIntA and
 * GetPrivateProfileStringA answer on those bytes, buffer sizes and cuts included; the calls
 * themselves read a snapshot and ask it, so the two cannot disagree. Copies share the bytes. */
class WIN32_API Snapshot {
 public:
  explicit Snapshot(LPCSTR lpFileName);

  /* ERROR_SUCCESS when there were bytes to read, or why there were none (every read then gives its
   * default, as the calls do): ERROR_FILE_NOT_FOUND or ERROR_PATH_NOT_FOUND, ERROR_ACCESS_DENIED,
   * ERROR_INVALID_PARAMETER for a name that reaches no file or for no regular file (a folder, a
   * pipe), ERROR_FILE_TOO_LARGE beyond 64 MiB. */
  DWORD ReadError() const;

  UINT GetInt(LPCSTR lpAppName, LPCSTR lpKeyName, INT nDefault) const;
  DWORD GetString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault, LPSTR lpReturnedString, DWORD nSize) const;

  /* Every line of the file in order, in UTF-8, after a byte-order mark. */
  std::vector<ProfileLine> Lines() const;

  /* Whether the two read the same bytes; nothing read counts as no bytes, as a write sees a
   * missing file. */
  bool SameBytes(const Snapshot& other) const;

 private:
  struct Data;
  Snapshot(std::shared_ptr<const Data> data, DWORD error);
  std::shared_ptr<const Data> data_; /* null when nothing was read */
  DWORD error_;
  friend struct SnapshotAccess;
};

/* How to write value after "key=" so that a read gives back exactly value: as it is, or in double
 * quotes when its ends are blank or it is itself in matching quotes. Nothing for a value with a line
 * break, which no line can hold. */
WIN32_API std::optional<std::string> SpellValue(std::string_view value);

/* Text (UTF-8) in code page 932, every line break as CR LF; nothing when a character has no
 * spelling there (nothing is put in its place, as "?" is by the per-key writes). */
WIN32_API std::optional<std::string> EncodeText(std::string_view text);

/* Replaces the whole file that file leads to with bytes in code page 932 (lines as a snapshot holds
 * them, among lines of EncodeText) in one locked, atomic replacement, as WritePrivateProfileStringA
 * writes. With since, only while the file's bytes are those of since, checked under the lock so
 * that no other writer can come between: otherwise nothing is written and the last error is
 * ERROR_FILE_INVALID; a missing file has no bytes. Returns a snapshot of the file as written, or
 * nothing with the last error set as for WritePrivateProfileStringA. */
WIN32_API std::optional<Snapshot> ReplaceFileBytes(LPCSTR file, std::string_view bytes, const Snapshot* since);

/* Removes what a write killed between writing and replacing left beside the file that file leads
 * to (the next write removes it too); a write going on now keeps its own. False, with the last
 * error set, when something is left. */
WIN32_API bool RemoveLeftoverWrite(LPCSTR file);

struct KeyValue {
  LPCSTR key;
  LPCSTR value;
};

/* Sets several keys of one section as WritePrivateProfileStringA sets one, in order, in one locked,
 * atomic replacement of the file: afterwards every key has its new value, or, when it fails (false,
 * with the last error set as for WritePrivateProfileStringA), the file is as it was. */
WIN32_API bool WriteKeys(LPCSTR section, std::span<const KeyValue> pairs, LPCSTR file);

}  // namespace profile
#endif

#endif
