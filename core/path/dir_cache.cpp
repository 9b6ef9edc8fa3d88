/*
 * Keeps one sorted listing per folder key, with two indexes from name to entry position: one by
 * exact bytes and one by FoldFileName form. Find answers from the cached listing first; on a miss,
 * or when there is no listing, it reads the folder again under the same lock. Relist always
 * rereads. LoadLocked is the only place a listing is built, or dropped when the folder cannot be
 * read, and it counts every read. Each public method holds mutex_ for its whole run.
 */
#include "core/path/dir_cache.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/path/name_fold.h"

namespace fs = std::filesystem;

namespace {

// An error opening the folder or stepping through it discards the whole listing, so a partial
// listing is never returned.
std::optional<std::vector<HostDirEntry>> ReadFolder(const std::string& dir) {
  std::error_code ec;
  fs::directory_iterator it(dir, ec);
  if (ec) return std::nullopt;
  std::vector<HostDirEntry> entries;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) return std::nullopt;
    HostDirEntry entry;
    entry.name = it->path().filename().string();
    // typeEc is reused and never checked. An entry whose type cannot be read becomes neither file
    // nor folder, instead of failing the listing.
    std::error_code typeEc;
    entry.isFile = it->is_regular_file(typeEc);
    entry.isFolder = it->is_directory(typeEc);
    entries.push_back(std::move(entry));
  }
  if (ec) return std::nullopt;
  // Sorting by bytes is what makes "first" in the folded index mean first in byte order.
  std::sort(entries.begin(), entries.end(),
            [](const HostDirEntry& a, const HostDirEntry& b) { return a.name < b.name; });
  return entries;
}

}  // namespace

const HostDirCache::Listing* HostDirCache::LoadLocked(const std::string& dirKey) {
  // The counter is raised before the read, so a failed read counts too.
  ++listingsRead_;
  auto entries = ReadFolder(dirKey);
  if (!entries) {
    // A folder that can no longer be read loses its old listing, so later lookups do not answer
    // from stale entries.
    folders_.erase(dirKey);
    return nullptr;
  }
  Listing listing;
  listing.entries = std::move(*entries);
  for (std::size_t i = 0; i < listing.entries.size(); ++i) {
    const std::string& name = listing.entries[i].name;
    // Names in one folder are distinct, so each exact key goes in once. For example, "A.txt" and
    // "a.txt" fold alike; "A.txt" sorts first (0x41 < 0x61) and keeps the folded key.
    listing.exact.emplace(name, i);
    listing.folded.emplace(FoldFileName(name), i);  // keeps the first in byte order
  }
  // This replaces any older listing of dirKey. The returned pointer points into folders_ and is
  // used only while the caller still holds the lock.
  return &(folders_[dirKey] = std::move(listing));
}

std::optional<std::string> HostDirCache::Match(const Listing& listing, std::string_view name) {
  auto exact = listing.exact.find(std::string(name));
  // The exact spelling wins over a folded match, so a folder holding both "Stage" and "stage"
  // returns the one asked for.
  if (exact != listing.exact.end()) return listing.entries[exact->second].name;
  auto folded = listing.folded.find(FoldFileName(name));
  if (folded != listing.folded.end()) return listing.entries[folded->second].name;
  return std::nullopt;
}

std::optional<std::string> HostDirCache::Find(const std::string& dirKey, std::string_view name) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto cached = folders_.find(dirKey);
  if (cached != folders_.end()) {
    // A hit returns at once. A miss falls through to a reread, so every lookup of an absent name
    // costs one folder read.
    if (auto found = Match(cached->second, name)) return found;
  }
  // Not listed yet, or listed before the entry was made: read the folder now.
  const Listing* fresh = LoadLocked(dirKey);
  if (fresh == nullptr) return std::nullopt;
  return Match(*fresh, name);
}

std::optional<std::vector<HostDirEntry>> HostDirCache::Relist(const std::string& dirKey) {
  std::lock_guard<std::mutex> lock(mutex_);
  const Listing* fresh = LoadLocked(dirKey);
  if (fresh == nullptr) return std::nullopt;
  // The entries are returned as a copy, because the cached listing may be replaced once the lock
  // is released.
  return fresh->entries;
}

void HostDirCache::Invalidate(const std::string& dirKey) {
  std::lock_guard<std::mutex> lock(mutex_);
  folders_.erase(dirKey);
}

void HostDirCache::Clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  folders_.clear();
}

uint64_t HostDirCache::ListingsRead() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return listingsRead_;
}
