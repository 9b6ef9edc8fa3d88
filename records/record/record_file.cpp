/*
 * Reads and writes record files, which start with a four-byte data version. OpenRecordFile reads
 * the whole file into memory and passes it to OpenRecordImage. That function checks the version
 * against g_nDataVersion and returns a reader positioned just after it; each attempt also updates
 * g_bFileTooNew and, once a version is read, g_nFileVersion. Writing goes through cRecordOutFile:
 * CreateRecordFile opens an atomic file and puts the version into the writer, callers Save their
 * parts into it, and CloseRecordFile commits the bytes in one step. IsRecordFileTooNew lets
 * SaveUserRecord and other writers leave a file from a newer version in place.
 */
#include "records/record/record_file.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "core/log/report_log.h"
#include "core/path/host_path.h"
#include "records/io/file_image.h"

namespace {

// The size of the int32 version that opens every file.
constexpr std::size_t kVersionBytes = 4;

// An empty data path is resolved as "err". An empty result means the path has no host form, and
// callers treat that as a missing file.
std::string HostPathOf(std::string_view path) {
  return ResolveDataPath(path.empty() ? std::string_view("err") : path);
}

}  // namespace

bool IsVersionTooNew(int32_t version) {
  // Compared unsigned: a negative version is a too new one, never an old one.
  return static_cast<uint32_t>(version) > static_cast<uint32_t>(g_nDataVersion);
}

cRecordInFile OpenRecordImage(std::vector<uint8_t> image) {
  // Cleared first, so a damaged image leaves the flag at 0.
  g_bFileTooNew = 0;
  int32_t version = 0;
  // With fewer than four bytes there is no version to read, so g_nFileVersion keeps its previous
  // value.
  if (image.size() < kVersionBytes) return cRecordInFile(eRecordFile::Damaged, cRecordReader());
  std::memcpy(&version, image.data(), kVersionBytes);  // little-endian, as the reader asserts
  g_nFileVersion = version;
  if (IsVersionTooNew(version)) {
    g_bFileTooNew = 1;
    return cRecordInFile(eRecordFile::TooNew, cRecordReader());
  }
  // The reader starts at offset 4 and carries the file's version, which the loaders use to choose
  // the layout.
  return cRecordInFile(eRecordFile::Ok, cRecordReader(std::move(image), version, kVersionBytes));
}

cRecordInFile OpenRecordFile(std::string_view path) {
  std::vector<uint8_t> image;
  const std::string hostPath = HostPathOf(path);
  // No read is attempted when the path cannot be resolved.
  const eFileRead read = hostPath.empty() ? eFileRead::Missing : ReadFileImage(hostPath, image);
  if (read != eFileRead::Ok) {
    // OpenRecordImage is not reached on this path, so the flag is cleared here instead.
    g_bFileTooNew = 0;
    return cRecordInFile(read == eFileRead::Missing ? eRecordFile::Missing : eRecordFile::Damaged,
                         cRecordReader());
  }
  return OpenRecordImage(std::move(image));
}

bool IsRecordFileTooNew(std::string_view path) {
  const std::string hostPath = HostPathOf(path);
  if (hostPath.empty()) return false;
  // Reads only the first four bytes, not the whole file, and leaves the globals unchanged.
  std::FILE* f = std::fopen(hostPath.c_str(), "rb");
  if (!f) return false;
  unsigned char bytes[kVersionBytes];
  const bool complete = std::fread(bytes, 1, kVersionBytes, f) == kVersionBytes;
  std::fclose(f);
  if (!complete) return false;
  int32_t version = 0;
  std::memcpy(&version, bytes, kVersionBytes);
  return IsVersionTooNew(version);
}

int SaveUserRecord(cRecord& record, std::string_view path) {
  const std::string name(path);
  if (IsRecordFileTooNew(path)) {
    ReportLog("%s: written by a newer version, left as it is", name.c_str());
    return 0;
  }
  if (!record.SaveToFile(path)) {
    ReportLog("%s: could not be written", name.c_str());
    return 0;
  }
  return 1;
}

// Replacing the reader releases the file image it held.
void CloseRecordFile(cRecordInFile& file) { file.m_Reader = cRecordReader(); }

cRecordOutFile CreateRecordFile(std::string_view path) {
  cRecordOutFile file;
  const std::string hostPath = HostPathOf(path);
  // When the file cannot be opened, it is returned not open with an empty writer.
  if (hostPath.empty() || !file.m_File.Open(hostPath)) return file;
  // The version goes in first, so every part saved afterwards follows it in the image.
  file.m_Writer.Write(file.m_Writer.Version());
  return file;
}

int CloseRecordFile(cRecordOutFile& file) {
  const bool written = file.m_File.Commit(file.m_Writer.Bytes());
  // The writer is reset to the current version whether or not the commit worked.
  file.m_Writer = cRecordWriter(g_nDataVersion);
  return written ? 1 : 0;
}

std::vector<uint8_t> SaveRecordImage(cRecord& record, int32_t version) {
  cRecordWriter writer(version);
  // The writer holds no version of its own, so it is written here and the image forms a whole
  // file.
  writer.Write(version);
  record.Save(writer);
  return writer.TakeBytes();
}

eRecordFile LoadRootRecord(cRecordInFile& file, cRecord& record) {
  if (!file.IsOpen()) return file.Status();
  return record.LoadOrKeep(file.Reader()) ? eRecordFile::Ok : eRecordFile::Damaged;
}

eRecordFile LoadRecordImage(cRecord& record, std::vector<uint8_t> image) {
  cRecordInFile file = OpenRecordImage(std::move(image));
  return LoadRootRecord(file, record);
}
