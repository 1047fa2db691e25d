// A profile file read once, and every read answered from it: the read calls make one for each
// call, and callers that read many values keep one.
#include "profile_snapshot.h"

#include <utility>

#include "code_page.h"
#include "ini_text.h"
#include "profile_file.h"
#include "profile_location.h"
#include "profile_values.h"
#include "runtime/system_error.h"

namespace profile {

// sections holds views into bytes, so bytes must be declared first and built first. Data cannot be
// copied, since a copy's table would point into the other copy's bytes. Copies of a Snapshot share
// one Data through a shared pointer to const.
struct Snapshot::Data {
  explicit Data(std::string read) : bytes(std::move(read)), sections(bytes) {}
  Data(const Data&) = delete;
  Data& operator=(const Data&) = delete;

  const std::string bytes;
  const SectionTable sections;  // over bytes
};

namespace {

// The file's bytes as reads see them, or why there are none.
std::pair<std::optional<std::string>, DWORD> ReadFile(LPCSTR file_name) {
  // A null name, or one that Locate rejects, gives ERROR_INVALID_PARAMETER. A read that finds
  // neither the file nor a fallback gives its errno as a system error.
  if (file_name == nullptr) return {std::nullopt, ERROR_INVALID_PARAMETER};
  const auto location = Locate(file_name);
  if (!location) return {std::nullopt, ERROR_INVALID_PARAMETER};
  runtime::FileContents contents = ReadWithFallbacks(location->file, location->default_copies);
  if (contents.status != runtime::ReadStatus::kRead)
    return {std::nullopt, runtime::SystemErrorFromErrno(contents.error)};
  return {std::move(contents.bytes), ERROR_SUCCESS};
}

ProfileLine::Kind KindOf(LineKind kind) {
  switch (kind) {
    case LineKind::kBlankOrComment: return ProfileLine::Kind::kBlankOrComment;
    case LineKind::kSection: return ProfileLine::Kind::kSection;
    case LineKind::kKey: return ProfileLine::Kind::kKey;
    case LineKind::kOther: break;
  }
  // kOther, and any value outside the enumeration, maps to kOther.
  return ProfileLine::Kind::kOther;
}

}  // namespace

Snapshot::Snapshot(std::shared_ptr<const Data> data, DWORD error) : data_(std::move(data)), error_(error) {}

Snapshot::Snapshot(LPCSTR lpFileName) : error_(ERROR_SUCCESS) {
  try {
    auto [bytes, error] = ReadFile(lpFileName);
    error_ = error;
    if (bytes) data_ = std::make_shared<const Data>(std::move(*bytes));
  } catch (...) {
    data_.reset();
    error_ = ERROR_NOT_ENOUGH_MEMORY;
  }
}

DWORD Snapshot::ReadError() const { return error_; }

UINT Snapshot::GetInt(LPCSTR lpAppName, LPCSTR lpKeyName, INT nDefault) const {
  try {
    if (data_ == nullptr || lpAppName == nullptr || lpKeyName == nullptr) return static_cast<UINT>(nDefault);
    const auto value = FindValue(data_->bytes, data_->sections, EncodeName(lpAppName), EncodeName(lpKeyName));
    // A found value goes through ValueAsRead and then ParseInteger. Missing names or values give
    // nDefault cast to UINT, so -1 comes back as 0xFFFFFFFF.
    return value ? ParseInteger(ValueAsRead(*value)) : static_cast<UINT>(nDefault);
  } catch (...) {
    return static_cast<UINT>(nDefault);
  }
}

DWORD Snapshot::GetString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault, LPSTR lpReturnedString,
                          DWORD nSize) const {
  // A null section lists the section names. A null key lists the keys of the section. Otherwise
  // one value is read.
  const bool listing = lpAppName == nullptr || lpKeyName == nullptr;
  // The default is prepared before the try block, so the catch can still copy it.
  const std::string_view fallback = DefaultAsRead(lpDefault != nullptr ? lpDefault : "");
  try {
    if (listing) {
      std::vector<std::string> names;
      if (data_ != nullptr) {
        const std::vector<std::string_view> found =
            lpAppName == nullptr ? data_->sections.Names()
                                 : KeyNames(data_->bytes, data_->sections, EncodeName(lpAppName));
        for (const std::string_view name : found) names.push_back(Cp932ToUtf8(name));
      }
      return CopyListToBuffer(names, lpReturnedString, nSize);
    }
    const auto value = data_ == nullptr
                           ? std::nullopt
                           : FindValue(data_->bytes, data_->sections, EncodeName(lpAppName), EncodeName(lpKeyName));
    return CopyToBuffer(value ? Cp932ToUtf8(ValueAsRead(*value)) : std::string(fallback), lpReturnedString, nSize);
  } catch (...) {
    // After an exception the caller gets an empty list or the default, never a partial answer.
    return listing ? CopyListToBuffer({}, lpReturnedString, nSize) : CopyToBuffer(fallback, lpReturnedString, nSize);
  }
}

std::vector<ProfileLine> Snapshot::Lines() const {
  std::vector<ProfileLine> lines;
  if (data_ == nullptr) return lines;
  for (const TextLine& line : profile::Lines(data_->bytes))
    lines.push_back({KindOf(line.kind), Cp932ToUtf8(line.name), Cp932ToUtf8(line.content), std::string(line.content)});
  return lines;
}

bool Snapshot::SameBytes(const Snapshot& other) const {
  // Snapshots without data compare as empty bytes, so one equals a snapshot of an empty file.
  return SnapshotAccess::Bytes(*this) == SnapshotAccess::Bytes(other);
}

std::string_view SnapshotAccess::Bytes(const Snapshot& snapshot) {
  return snapshot.data_ == nullptr ? std::string_view() : std::string_view(snapshot.data_->bytes);
}

Snapshot SnapshotAccess::Of(std::string bytes) {
  return Snapshot(std::make_shared<const Snapshot::Data>(std::move(bytes)), ERROR_SUCCESS);
}

}  // namespace profile
