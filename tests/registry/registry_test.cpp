/*
 * Tests the registry calls against stores kept as text files, one per root key, in folders set by
 * RegistryStores or set by hand and reset afterwards. The local Key opens a key in its constructor
 * and closes it in its destructor. Its Query reads a value in two steps: first the size, then a
 * buffer of that size. The tests cover lookup without regard to letter case, buffer-size failures,
 * handle and parameter checks, and read-only keys. They also cover store files that are not
 * regular files, the user's store layered over the default, and memory use while a large store is
 * read in a child process.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>

#include "ordinary_user.h"
#include "registry_store.h"
#include "runtime/file_read.h"
#include "temp_config.h"
#include "win32/registry.h"

namespace {

namespace fs = std::filesystem;

// It includes write rights, so the cases below expect a read-only key to refuse it.
constexpr REGSAM kReadWrite = 0x2003F;  // the rights the about box asks for

// An open key, closed at the end of its scope.
class Key {
 public:
  Key(HKEY root, const char* path, REGSAM access = KEY_READ) : result_(RegOpenKeyExA(root, path, 0, access, &key_)) {}
  ~Key() {
    // Only a successful open leaves a handle; a failed one leaves key_ null, as the tests below
    // check.
    if (key_ != nullptr) RegCloseKey(key_);
  }
  LONG Result() const { return result_; }
  HKEY Handle() const { return key_; }

  // The value's type and bytes, or the failure of the query.
  struct Read {
    LONG result;
    DWORD type;
    std::string data;
  };
  Read Query(const char* name) const {
    DWORD type = REG_NONE;
    DWORD size = 0;
    // The first call passes no buffer and a size of 0, so it only reports the type and the size
    // needed.
    LONG result = RegQueryValueExA(key_, name, nullptr, &type, nullptr, &size);
    if (result != ERROR_SUCCESS) return {result, type, {}};
    // The '?' fill makes any byte that the second call leaves unwritten show up in the comparison.
    std::string data(size, '?');
    result = RegQueryValueExA(key_, name, nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size);
    // Cut to the size the second call reports, which is the size of the data actually returned.
    return {result, type, data.substr(0, size)};
  }

 private:
  // key_ must stay declared before result_. Its nullptr initialiser then runs before RegOpenKeyExA
  // fills it. Declared after, it would overwrite the opened handle.
  HKEY key_ = nullptr;
  LONG result_;
};

// REG_SZ data includes its terminating NUL, so Sz("x") is the two bytes 'x' and '\0'.
std::string Sz(const std::string& text) { return text + '\0'; }

TEST(Registry, ReadsStringAndDoubleWordValuesWithoutRegardToLetterCase) {
  RegistryStores stores;
  stores.WriteDefault(
      "; a comment\r\n"
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\Tool]\r\n"
      "\"Path\"=\"C:\\\\Tools\\\\tool.exe\"\r\n"
      "\"Count\"=dword:0000001f\r\n"
      "\"Big\"=dword:12345678\r\n"
      "@=\"the default\"\r\n"
      "\"Quoted\"=\"say \\\"hi\\\"\"\r\n"
      "\"Unescaped\"=\"C:\\Program Files\"\r\n"
      "\"Wide\"=\"霧紋\"\r\n");
  // The path differs in letter case from the section in the store and is still found.
  const Key key(HKEY_LOCAL_MACHINE, "software\\VENDOR\\tool");
  ASSERT_EQ(key.Result(), ERROR_SUCCESS);

  struct Case {
    const char* name;
    DWORD type;
    std::string data;
  };
  // A DWORD comes back little-endian: dword:12345678 gives bytes 78 56 34 12. Both "" and a null
  // name read the @ value. A single backslash in "Unescaped" is kept as written.
  const Case cases[] = {
      {"PATH", REG_SZ, Sz("C:\\Tools\\tool.exe")},    {"count", REG_DWORD, std::string("\x1f\0\0\0", 4)},
      {"Big", REG_DWORD, "\x78\x56\x34\x12"},         {"", REG_SZ, Sz("the default")},
      {nullptr, REG_SZ, Sz("the default")},           {"Quoted", REG_SZ, Sz("say \"hi\"")},
      {"Unescaped", REG_SZ, Sz("C:\\Program Files")}, {"Wide", REG_SZ, Sz("霧紋")},
  };
  for (const Case& c : cases) {
    const auto read = key.Query(c.name);
    EXPECT_EQ(read.result, ERROR_SUCCESS) << (c.name ? c.name : "(null)");
    EXPECT_EQ(read.type, c.type) << (c.name ? c.name : "(null)");
    EXPECT_EQ(read.data, c.data) << (c.name ? c.name : "(null)");
  }
}

TEST(Registry, ValueLargerThanTheBufferFailsWithTheSizeNeeded) {
  RegistryStores stores;
  stores.WriteDefault("[HKEY_LOCAL_MACHINE\\K]\n\"Text\"=\"abcdef\"\n\"Number\"=dword:1\n");
  const Key key(HKEY_LOCAL_MACHINE, "K");
  ASSERT_EQ(key.Result(), ERROR_SUCCESS);

  char buffer[8];
  std::memset(buffer, '#', sizeof buffer);
  DWORD type = REG_NONE;
  // "abcdef" with its NUL is 7 bytes. A size of 6 fails, reports 7, and leaves the buffer
  // untouched, so buffer[0] stays '#'.
  DWORD size = 6;  // one short: the terminating NUL counts
  EXPECT_EQ(RegQueryValueExA(key.Handle(), "Text", nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size),
            ERROR_MORE_DATA);
  EXPECT_EQ(size, 7u);
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(buffer[0], '#');

  size = 7;
  EXPECT_EQ(RegQueryValueExA(key.Handle(), "Text", nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size),
            ERROR_SUCCESS);
  EXPECT_STREQ(buffer, "abcdef");

  // A DWORD needs 4 bytes, so a size of 3 fails and reports 4.
  size = 3;
  EXPECT_EQ(RegQueryValueExA(key.Handle(), "Number", nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size),
            ERROR_MORE_DATA);
  EXPECT_EQ(size, 4u);
}

TEST(Registry, MissingKeysAndValuesAndBadHandles) {
  RegistryStores stores;
  stores.WriteDefault("[HKEY_LOCAL_MACHINE\\A\\B]\n\"V\"=\"x\"\n[HKEY_CURRENT_USER\\OnlyUser]\n");
  // The second argument picks the HKEY_CURRENT_USER store file, which is the only one read for
  // that root key.
  stores.WriteDefault("[HKEY_CURRENT_USER\\OnlyUser]\n\"V\"=\"u\"\n", "HKEY_CURRENT_USER");

  // Preset to a non-null value so the test can see that a failed open resets it to null.
  HKEY key = reinterpret_cast<HKEY>(1);
  EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "A\\Missing", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(key, nullptr);
  // Each root key has its own store: a section of another root key in this file is not read.
  EXPECT_EQ(Key(HKEY_LOCAL_MACHINE, "OnlyUser").Result(), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(Key(HKEY_CURRENT_USER, "OnlyUser").Query("V").data, Sz("u"));
  EXPECT_EQ(Key(HKEY_CURRENT_USER, "A\\B").Result(), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(Key(HKEY_LOCAL_MACHINE, "A\\B").Query("W").result, ERROR_FILE_NOT_FOUND);
  // A key implies the keys on the way to it, and the root key always exists.
  EXPECT_EQ(Key(HKEY_LOCAL_MACHINE, "a").Result(), ERROR_SUCCESS);
  EXPECT_EQ(Key(HKEY_LOCAL_MACHINE, "").Result(), ERROR_SUCCESS);

  EXPECT_EQ(RegOpenKeyExA(reinterpret_cast<HKEY>(12345), "A", 0, KEY_READ, &key), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "A", 0, KEY_READ, nullptr), ERROR_INVALID_PARAMETER);
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "A", 0, KEY_READ, &key), ERROR_SUCCESS);
  // A path below an open key.
  const Key below(key, "b");
  EXPECT_EQ(below.Query("v").data, Sz("x"));
  DWORD reserved = 0;
  DWORD size = 0;
  // A non-null reserved pointer is refused.
  EXPECT_EQ(RegQueryValueExA(key, "V", &reserved, nullptr, nullptr, &size), ERROR_INVALID_PARAMETER);
  BYTE data[4];
  // A data buffer with no size pointer is refused.
  EXPECT_EQ(RegQueryValueExA(below.Handle(), "V", nullptr, nullptr, data, nullptr), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  // A handle already closed is no longer valid for closing or for querying.
  EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegQueryValueExA(key, "V", nullptr, nullptr, nullptr, &size), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegCloseKey(nullptr), ERROR_INVALID_HANDLE);
  // Closing a root key succeeds, unlike closing null.
  EXPECT_EQ(RegCloseKey(HKEY_LOCAL_MACHINE), ERROR_SUCCESS);
}

TEST(Registry, ReadOnlyKeyRefusesWriteRightsAndOpensForReading) {
  RegistryStores stores;
  // A section header followed by "read-only" marks that key read-only.
  stores.WriteDefault(
      "[HKEY_LOCAL_MACHINE\\Locked] read-only\n\"V\"=\"x\"\n"
      "[HKEY_LOCAL_MACHINE\\Open]\n\"V\"=\"y\"\n");
  struct Case {
    REGSAM access;
    LONG locked;
  };
  const Case cases[] = {
      {kReadWrite, ERROR_ACCESS_DENIED},      {KEY_READ, ERROR_SUCCESS},
      {KEY_QUERY_VALUE, ERROR_SUCCESS},       {KEY_SET_VALUE, ERROR_ACCESS_DENIED},
      {KEY_WRITE, ERROR_ACCESS_DENIED},       {KEY_ALL_ACCESS, ERROR_ACCESS_DENIED},
      {KEY_CREATE_LINK, ERROR_ACCESS_DENIED}, {KEY_CREATE_SUB_KEY, ERROR_ACCESS_DENIED},
  };
  for (const Case& c : cases) {
    // Letter case in "LOCKED" does not matter. Only requests carrying a write, link or
    // subkey-creation right are refused; the unlocked key grants every request.
    EXPECT_EQ(Key(HKEY_LOCAL_MACHINE, "LOCKED", c.access).Result(), c.locked) << std::hex << c.access;
    EXPECT_EQ(Key(HKEY_LOCAL_MACHINE, "Open", c.access).Result(), ERROR_SUCCESS) << std::hex << c.access;
  }
  // Opened without the right to query values, a key's values cannot be read.
  EXPECT_EQ(Key(HKEY_LOCAL_MACHINE, "Open", KEY_SET_VALUE).Query("V").result, ERROR_ACCESS_DENIED);
}

TEST(Registry, KeysAreReadOnlyWhenTheUsersStoreCannotTakeAChange) {
  // The user's store would have to be created beneath a file: nothing can be written there.
  TempFolder temp;
  std::ofstream(temp.Path() / "file") << "x";
  // The user's store would sit beneath a regular file, so it can never be created; the program
  // folder is empty.
  registry::testing::SetStoreFolders(temp.Path() / "file" / "user", temp.Path() / "default", "");
  fs::create_directories(temp.Path() / "default");
  std::ofstream(temp.Path() / "default" / "HKEY_LOCAL_MACHINE.reg") << "[HKEY_LOCAL_MACHINE\\K]\n\"V\"=\"x\"\n";
  EXPECT_EQ(Key(HKEY_LOCAL_MACHINE, "K", kReadWrite).Result(), ERROR_ACCESS_DENIED);
  EXPECT_EQ(Key(HKEY_LOCAL_MACHINE, "K", KEY_READ).Query("V").data, Sz("x"));
  // Reset by hand, since no RegistryStores owns these folders.
  registry::testing::ResetStoreFolders();
}

TEST(Registry, UsersStoreFileThatCannotBeWrittenMakesItsKeysReadOnly) {
  if (RanAsOrdinaryUser()) return;
  RegistryStores stores;
  stores.WriteUser("[HKEY_LOCAL_MACHINE\\K]\n\"V\"=\"x\"\n");
  EXPECT_EQ(Key(HKEY_LOCAL_MACHINE, "K", kReadWrite).Result(), ERROR_SUCCESS);
  // A store file that is only owner-readable makes its keys refuse write rights while still
  // opening for reading.
  fs::permissions(stores.User() / "HKEY_LOCAL_MACHINE.reg", fs::perms::owner_read);
  EXPECT_EQ(Key(HKEY_LOCAL_MACHINE, "K", kReadWrite).Result(), ERROR_ACCESS_DENIED);
  EXPECT_EQ(Key(HKEY_LOCAL_MACHINE, "K", KEY_READ).Result(), ERROR_SUCCESS);
}

// A store file is read only when it is a regular file within the size limit; anything else fails
// the open at once, without waiting on a pipe or reading an endless device.
TEST(Registry, StoreFilesThatAreNoStoreFailTheOpen) {
  RegistryStores stores;
  stores.WriteDefault("[HKEY_LOCAL_MACHINE\\K]\n\"V\"=\"x\"\n");
  const fs::path user_file = stores.User() / "HKEY_LOCAL_MACHINE.reg";
  const fs::path default_file = stores.Default() / "HKEY_LOCAL_MACHINE.reg";
  fs::create_directories(stores.User());
  struct Case {
    const char* what;
    std::function<void()> make;
  };
  const Case cases[] = {
      {"the user's store is a pipe", [&] { mkfifo(user_file.c_str(), 0600); }},
      {"the user's store links to an endless device", [&] { fs::create_symlink("/dev/zero", user_file); }},
      {"the user's store is a folder", [&] { fs::create_directory(user_file); }},
      {"the user's store is beyond the size limit",
       [&] {
         stores.WriteUser("");
         // One byte past runtime::kMaxReadBytes.
         fs::resize_file(user_file, runtime::kMaxReadBytes + 1);
       }},
      {"the default is a pipe",
       [&] {
         fs::remove(default_file);
         mkfifo(default_file.c_str(), 0600);
       }},
  };
  for (const Case& c : cases) {
    c.make();
    HKEY key = reinterpret_cast<HKEY>(1);
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "K", 0, KEY_READ, &key), ERROR_REGISTRY_IO_FAILED) << c.what;
    EXPECT_EQ(key, nullptr) << c.what;
    // The user's file is removed after each case, so the next case starts without it; the last
    // case fails through the default alone.
    fs::remove(user_file);
  }
  fs::remove(default_file);
  // With a regular default restored, the key opens again, so no failure is remembered from the
  // cases above.
  stores.WriteDefault("[HKEY_LOCAL_MACHINE\\K]\n\"V\"=\"x\"\n");
  EXPECT_EQ(Key(HKEY_LOCAL_MACHINE, "K").Query("V").data, Sz("x"));
}

TEST(Registry, UsersStoreIsReadOverTheDefault) {
  RegistryStores stores;
  stores.WriteDefault(
      "[HKEY_LOCAL_MACHINE\\Tool]\n\"Path\"=\"%PROGRAMDIR%/tool\"\n\"Kept\"=\"default\"\n\"Hidden\"=\"default\"\n"
      "[HKEY_LOCAL_MACHINE\\Gone]\n\"V\"=\"default\"\n[HKEY_LOCAL_MACHINE\\Gone\\Below]\n"
      "[HKEY_LOCAL_MACHINE\\Gone Not]\n");
  // "=-" hides a default value, and "[-...]" removes a key with the keys below it but not "Gone
  // Not". A line that is not understood is skipped, and so is everything under the unclosed
  // section header.
  stores.WriteUser(
      "[HKEY_LOCAL_MACHINE\\TOOL]\n\"path\"=\"user %PROGRAMDIR%\"\n\"Hidden\"=-\n\"New\"=dword:00000002\n"
      "[-HKEY_LOCAL_MACHINE\\gone]\n"
      "this line is not understood\n"
      "[HKEY_LOCAL_MACHINE\\Broken\n\"V\"=\"never seen\"\n");
  const Key tool(HKEY_LOCAL_MACHINE, "Tool", kReadWrite);
  ASSERT_EQ(tool.Result(), ERROR_SUCCESS);
  // %PROGRAMDIR% stands for the program's folder in the shipped default only.
  EXPECT_EQ(tool.Query("Path").data, Sz("user %PROGRAMDIR%"));
  EXPECT_EQ(tool.Query("Kept").data, Sz("default"));
  EXPECT_EQ(tool.Query("Hidden").result, ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(tool.Query("New").data, std::string("\2\0\0\0", 4));
  EXPECT_EQ(Key(HKEY_LOCAL_MACHINE, "Gone").Result(), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(Key(HKEY_LOCAL_MACHINE, "Gone\\Below").Result(), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(Key(HKEY_LOCAL_MACHINE, "Gone Not").Result(), ERROR_SUCCESS);

  stores.WriteUser("");
  // With an empty user store, the default's %PROGRAMDIR% becomes the program folder given to
  // RegistryStores.
  EXPECT_EQ(Key(HKEY_LOCAL_MACHINE, "Tool").Query("Path").data, Sz("/opt/ring shift/tool"));
}

TEST(Registry, ShippedDefaultNamesTheSystemInformationToolInTheProgramsFolder) {
  TempFolder temp;
  // The store actually shipped is read as the default here, with a user folder that is left empty.
  registry::testing::SetStoreFolders(temp.Path() / "user", RINGSHIFT_SHIPPED_REGISTRY, "/opt/ring shift");
  const Key key(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Shared Tools Location", kReadWrite);
  ASSERT_EQ(key.Result(), ERROR_SUCCESS);
  EXPECT_EQ(key.Query("MSINFO").data, Sz("/opt/ring shift"));
  registry::testing::ResetStoreFolders();
}

TEST(Registry, UsersStoreLivesInTheConfigurationFolder) {
  TempConfig config;
  // The user's store lives under the configuration root at ringshift/registry, one file per root
  // key.
  const fs::path folder = config.Root() / "ringshift" / "registry";
  fs::create_directories(folder);
  std::ofstream(folder / "HKEY_CURRENT_USER.reg") << "[HKEY_CURRENT_USER\\Software\\Test]\n\"V\"=\"here\"\n";
  const Key key(HKEY_CURRENT_USER, "Software\\Test", kReadWrite);
  ASSERT_EQ(key.Result(), ERROR_SUCCESS);
  EXPECT_EQ(key.Query("V").data, Sz("here"));
}

}  // namespace

namespace {

// The pages the process holds, in bytes.
std::size_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0;
  std::size_t resident = 0;
  // The second field of /proc/self/statm is the count of resident pages.
  statm >> pages >> resident;
  return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

}  // namespace

// A store is read a piece at a time: lines across the read's pieces are whole, a line too long to
// be a store's is skipped without the lines after it, and a large file of junk leaves the process
// no larger after its opens than before (it once kept the file's size for good from the second
// open on, the freed buffer held by the allocator).
TEST(Registry, LargeStoresAreReadAsTheyComeAndNotKept) {
  RegistryStores stores;
  const std::string across = std::string(65530, ';') + "\n[HKEY_LOCAL_MACHINE\\Across]\n\"V\"=\"whole\"\n";
  // The 70000-character value makes an overlong line: V is skipped, while W on the next line is
  // still read.
  const std::string overlong = "\"V\"=\"" + std::string(70000, 'x') + "\"\n\"W\"=\"after\"\n";
  stores.WriteUser(across + "[HKEY_LOCAL_MACHINE\\Long]\n" + overlong);
  EXPECT_EQ(Key(HKEY_LOCAL_MACHINE, "Across").Query("V").data, Sz("whole"));
  const Key long_lines(HKEY_LOCAL_MACHINE, "Long");
  EXPECT_EQ(long_lines.Query("V").result, ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(long_lines.Query("W").data, Sz("after"));

  // 20 MiB of bytes from a fixed-seed linear congruential generator, taking the top byte of each
  // state, so the file is the same on every run.
  std::string junk(20 << 20, '\0');
  std::uint32_t state = 12345;
  for (char& c : junk) {
    state = state * 1103515245 + 12345;
    c = static_cast<char>(state >> 24);
  }
  stores.WriteUser(junk + "\n[HKEY_LOCAL_MACHINE\\End]\n\"V\"=\"read\"\n");
  // Frees the 20 MiB before the fork, so the child does not start out holding it.
  junk = std::string();
  // In a child of its own, so that what other tests left in the allocator does not count.
  const pid_t child = fork();
  if (child == 0) {
    const std::size_t before = ResidentBytes();
    for (int open = 0; open < 3; ++open)
      if (Key(HKEY_LOCAL_MACHINE, "End").Query("V").data != Sz("read")) _exit(2);
    // Passes when three opens grew the child by less than 4 MiB. Exit code 2 means the key after
    // the junk was not read.
    _exit(ResidentBytes() - before < (std::size_t{4} << 20) ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // A child ended by a signal fails here rather than being read as an exit code.
  EXPECT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the process grew by 4 MiB or more; 2: the last key was not read";
}
