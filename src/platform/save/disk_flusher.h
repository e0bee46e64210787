// The writer thread behind AtomicFile's background durability: it flushes written files to the
// disk (fsync), moves their staged backups into place and flushes their folders, in the order
// they were handed over, so the main thread pays only for the write and the renames. A file
// handed over again before its turn is done once. Nothing here logs: failures are collected
// for the main thread to report.
#pragma once

#include <pthread.h>

#include <deque>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace ws {

class DiskFlusher {
 public:
  /// The process's one writer; its thread starts with the first file and is joined at exit,
  /// after the last flush.
  static DiskFlusher& Instance();

  /// Flushes `file`; then, when `staged` is given, renames it to `backup`; then flushes the folder.
  void Push(const std::filesystem::path& file, const std::filesystem::path& staged = {},
            const std::filesystem::path& backup = {});
  /// Returns once every file handed over so far has been flushed.
  void Drain();
  std::vector<std::pair<int, std::string>> TakeFailures();

  struct Job {
    std::filesystem::path file, staged, backup;
  };
  /// One job at once: 0 or the errno, with `message` set.
  static int Do(const Job& job, std::string& message);
  /// Flushes a folder's entries to the disk at once.
  static int SyncFolder(const std::filesystem::path& folder, std::string& message);

  ~DiskFlusher();
  DiskFlusher(const DiskFlusher&) = delete;
  DiskFlusher& operator=(const DiskFlusher&) = delete;

 private:
  DiskFlusher();
  static void* Main(void* self);
  void Run();
  // A forked child has none of the parent's threads: it starts afresh with its own.
  static void BeforeFork();
  static void AfterForkInParent();
  static void AfterForkInChild();

  pthread_mutex_t mutex_ = PTHREAD_MUTEX_INITIALIZER;
  pthread_cond_t work_ = PTHREAD_COND_INITIALIZER;
  pthread_cond_t idle_ = PTHREAD_COND_INITIALIZER;
  std::deque<Job> queue_;
  std::vector<std::pair<int, std::string>> failures_;
  bool busy_ = false;
  bool stop_ = false;
  bool running_ = false;
  pthread_t thread_{};
};

}  // namespace ws
